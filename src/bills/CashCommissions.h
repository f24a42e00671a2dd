#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The four per-unit cash commissions (现抽) of an item, as whole amounts.
struct FoodCashCommissionRates
{
    int SaleXianChou = 0;
    int CXMTDanChou = 0;
    int CXMTDuoChou = 0;
    int DingFangXianChou = 0;

    bool operator==(const FoodCashCommissionRates &) const = default;
};

// The per-unit cash commissions of an item for one bill line ordered at `inputTime` on a bill of
// the business date `billDate`: a special-day rule of the item for that date and time of day,
// else a rule for the date's weekday and that time, else the item's own amounts; none gives 0.
// Time windows compare "hh:mm" as text, so a window across midnight never matches. An item that
// earns only above the floor price earns nothing while the bill's undiscounted ordinary lines
// entered before this one (smaller F_ID) stay below the room's floor price. Raises db::DbError.
FoodCashCommissionRates GetFoodCashCommissionRates(db::Connection &connection, qint64 folioId, const QString &masterId,
                                                   const QString &foodNo, int lowRoomPrice, const QDateTime &inputTime,
                                                   bool isHistory, const QDate &billDate);

// Recomputes the four cash-commission amounts (per-unit amount × whole quantity) of every
// ordinary line of one order group of a bill. `inputGroupId` is the group number; an empty one
// stands for the lines entered without a group (F_InputGroupID Is Null). The lines are written
// together or not at all (inside a caller's transaction, as part of it). Raises db::DbError, also
// for a group id that is not a whole number.
void RecalcInputGroupCashCommissions(db::Connection &connection, bool isHistory, const QString &masterId,
                                     const QString &inputGroupId);
// The same on the shared connection.
void RecalcInputGroupCashCommissions(bool isHistory, const QString &masterId, const QString &inputGroupId);
