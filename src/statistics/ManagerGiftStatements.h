#pragma once

#include "statistics/GiftMonths.h"

#include <QDate>
#include <QString>

// The statements of the managers' gift and discount queries. A manager gift is a bill line with
// F_Flag 'F' and F_AutoFreed 0, worth F_Price x F_Quantity; its giver is F_FreeClerkNo (a DA_ID).
// The current day reads Master/Folio (bills in any state), closed days His_Master/His_Folio.
//   K: the room-kind condition on the room joined as R (roomKindCondition);
//   N: the department and staff tree's condition on the query's staff column, with the query
//      joined to RS_DangAn on that column (DepartmentTree::condition).
namespace ManagerGiftStatements {

// The room kind of a radio code: "" every room, "0" KTV, "1" bar, "2" volume KTV.
QString roomKindCondition(const QString &code);

// Current-day gifts: per bill (MT_ID, R_No, FreeQuantity, FreeMoney) of givers with a personnel
// file, by bill number.
QString currentGiftTotals(const QString &roomKind, const QString &treeCondition);
// Every giver's gift money of the day (F_FreeClerkName, FreeMoney), largest first; no tree.
QString currentGiftRanking(const QString &roomKind);
// The gifts of one bill that have a giver and match the tree's node, largest first.
QString currentGiftLines(const QString &billId, const QString &treeCondition);

// Current-day discounts: bills whose discounting manager has a personnel file, by bill number.
QString currentDiscounts(const QString &roomKind, const QString &treeCondition);
// Discount money per discounting manager's name (bills without a name left out), largest first.
QString currentDiscountRanking(const QString &roomKind);

// The period of the past-gift query: a condition on the bills' business dates and one on the
// allowance raises (their gift month's key, or their date for a range of dates).
struct GiftPeriod
{
    QString billCondition;
    QString raiseCondition;

    static GiftPeriod ofMonth(const GiftMonthRange &month);
    static GiftPeriod ofDates(const QDate &begin, const QDate &end);
};

// Past gifts per giver with a personnel file (DA_ID, DA_XingMing, FreeMoney), largest first.
QString historyGiftTotals(const GiftPeriod &period, const QString &roomKind);
// Every line one giver gave in the period (any line kind), with the bill's booking clerks.
QString historyGiftLines(const QString &giver, const GiftPeriod &period, const QString &roomKind);
// Those lines summed per item, unit and price, largest first.
QString historyGiftItems(const QString &giver, const GiftPeriod &period, const QString &roomKind);
// The giver's allowance raises of the period, cancelled ones too, in the order they were made.
QString giftRaises(const QString &giver, const GiftPeriod &period);

} // namespace ManagerGiftStatements
