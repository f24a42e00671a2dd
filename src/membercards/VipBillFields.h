#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

// The copies of a member's card fields on the member's open bills (card number, name, type,
// balance, birthday, room-price rule and the member commission sums of the payment lines),
// refreshed after a card operation; a member whose birthday is today flags the bill's room.
class VipBillFields
{
public:
    // `today` gives the workstation's date the birthday is compared with.
    explicit VipBillFields(db::Connection &connection, std::function<QDate()> today = &QDate::currentDate)
        : m_connection(connection), m_today(std::move(today))
    {
    }

    // Every open bill (states R, I and S) of the member, in the order read. Raises db::DbError.
    void RefreshVipOnOpenBills(const QString &vipId);
    // One member bill, written with one UPDATE of exactly the member columns, so a cashier's
    // change to any other column of the bill stands. Raises db::DbError.
    void BindVipToBill(const QString &masterId);

private:
    db::Connection &m_connection;
    std::function<QDate()> m_today;
};
