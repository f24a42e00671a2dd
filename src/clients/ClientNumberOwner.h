#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

// A mobile number of a regular client belongs to no other client: any of the three number
// columns of one client may hold a number only when none of the three of another does.

// A number of the boxes that another client already holds.
struct ClientNumberTaken
{
    int box = -1;       // 0 to 2: 手机号1 to 手机号3
    QString number;     // as checked (blanks around it dropped)
    QString ownerName;  // that client's CM_GuestName
};

// The first of `numbers` (the boxes in order; blank ones are passed over) that a client outside
// `excluded` holds in any of his three columns. Run it inside the write transaction that saves
// the numbers: it reads the matching rows with update locks held to the end of the transaction
// (on SQL Server), so that two stations cannot give one number to two clients. Raises
// db::DbError.
std::optional<ClientNumberTaken> FindTakenClientNumber(db::Connection &connection, const QStringList &numbers,
                                                       const QList<qint64> &excluded);

// "号码:<number> 已经被用户:<owner> 使用了!"
QString ClientNumberTakenMessage(const ClientNumberTaken &taken);
