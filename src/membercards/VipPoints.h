#pragma once

#include "membercards/VipServices.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace db {
class Connection;
}

// One points credit as AccruePointsForBill fills it and AddVipPoints writes it.
struct TVipJiFenRec
{
    QString VipID; // the card that receives the points
    QString CRPayID;
    QString DRDHID;
    QString MasterID;
    QString RoomNo;
    QString SysDate;
    QString DateTime; // server time "yyyy-MM-dd hh:mm"
    QString Descript;
    QString ClerkName;
    QString Note; // the rule text
    int JiFen = 0;
    QString EndDate; // last valid day "yyyy-MM-dd"
    QString MobileNo; // of the card that paid
    QString Location;
    QString DuiHuanLiPinName;
    int16_t DuiHuanLiPinCount = 0;
};

// Member points: earned by a bill paid with a card, by the card type's steps of money and of
// room money, credited to the points ledger (possibly of the card the paying card gathers its
// points on), with the member notices once the credit is committed.
class VipPoints
{
public:
    VipPoints(db::Connection &connection, const VipServices &services, const QString &operatorName)
        : m_connection(connection), m_services(services), m_operatorName(operatorName)
    {
    }

    // Credits the points the bill earns for `amount` paid (a refund's negative amount earns no
    // consumption points); nothing when the bill (of the current day) or the card is not found.
    // Raises db::DbError from its reads.
    void AccruePointsForBill(const QString &masterId, const QString &vipId, int amount);
    // Writes the credit and the log in one transaction; false with the reason when it failed.
    // The SMS (when `notify`) and the WeChat notice follow the commit.
    bool AddVipPoints(bool notify, QString &errMsg, const TVipJiFenRec &rec);
    // The points of the card still unused and valid on the business date. Raises db::DbError.
    int GetVipPointsBalance(const QString &vipId);

private:
    db::Connection &m_connection;
    VipServices m_services;
    QString m_operatorName;
};

// The last day points earned on `businessDate` are valid: "9999-12-31" for no limit, else that
// many calendar years on (29 February moving to 28 February), or the 31 December of that year
// when the card type clears points at year end (mode 0).
QString VipPointsEndDate(const QDate &businessDate, int validYears, int clearMode);
