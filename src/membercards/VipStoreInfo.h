#pragma once

#include <QString>

namespace db {
class Connection;
}

// The store's identity at the member cloud service, read once per run from Sys_SysInfo: it
// decides for the whole run whether member cards are kept at the cloud service or in the local
// card tables.
struct VipStoreInfo
{
    bool StoreInfoLoaded = false;
    int VipWithCenter = 0; // non-zero: the cards are kept at the cloud service
    int StoreID = 0;       // the store's number there, sent as "CSID"
    QString StoreName;     // for the placeholder "CS" of member texts
};

// Reads the store identity when it has not been read in this run. No row, or SI_CS_ID null or
// empty: the store is local. A read that fails, or an SI_CS_ID that is not a whole number,
// raises db::DbError and leaves the identity unread, so the operation that asked fails instead
// of falling back to the local card tables; the next operation reads again.
void LoadStoreInfo(db::Connection &connection);
// LoadStoreInfo on the shared connection, then whether this operation takes its cloud form.
// Raises db::DbError as LoadStoreInfo.
bool UseVipCloud();

// The identity as read (all zero and unloaded before the first LoadStoreInfo).
const VipStoreInfo &StoreInfo();

// Forgets the identity, as a new run starts (tests).
void ForgetStoreInfo();
