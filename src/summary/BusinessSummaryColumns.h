#pragma once

#include "summary/BusinessSummaryFilter.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// One data-driven column of the business summary: the value its condition tests (a report
// category, an item or pay-way number, a flower payment's name) and the caption it shows.
struct SummaryColumnKey
{
    QString code;
    QString caption;

    bool operator==(const SummaryColumnKey &) const = default;
};

// The columns that depend on the bills of the range, each list in kind and code order.
struct SummaryColumnLists
{
    QList<SummaryColumnKey> rewardCategories;   // 计提成消费, by FT_ReportSumName
    QList<SummaryColumnKey> rewardItems;        // 计提成消费, separately counted items by FD_No
    QList<SummaryColumnKey> plainCategories;    // 不计提成消费
    QList<SummaryColumnKey> plainItems;
    QList<SummaryColumnKey> payWays;            // 付款, every way but the member card "02"
    bool memberCardPair = false;                // 付款_会员本金 and 付款_会员卡赠
    QList<SummaryColumnKey> giftCategories;     // 业务送
    QList<SummaryColumnKey> giftItems;
    QList<SummaryColumnKey> routineCategories;  // 例送
    QList<SummaryColumnKey> routineItems;
    QList<SummaryColumnKey> flowerItems;        // 花单项目
    QList<SummaryColumnKey> flowerPayments;     // 花单收款, by the payment line's name

    bool operator==(const SummaryColumnLists &) const = default;
};

// The kind of data-driven column a folio line counts in; a line of none has a NULL kind.
enum SummaryLineKind {
    RewardCategoryLine = 1,
    RewardItemLine,
    PlainCategoryLine,
    PlainItemLine,
    PayWayLine,
    GiftCategoryLine,
    GiftItemLine,
    RoutineCategoryLine,
    RoutineItemLine,
    FlowerItemLine,
    FlowerPaymentLine,
};

// The classification of one folio line F joined to its item FD, read once per line for both the
// columns and the line totals: its SummaryLineKind, the code its column is keyed by (the report
// category, the item or pay-way number, a flower payment's name) and the caption that column
// shows (the category, the pay way's or flower payment's line name, else the item's name).
QString SummaryLineKindExpression();
QString SummaryLineCodeExpression();
QString SummaryLineCaptionExpression();

// " From ... Where 1=1 ..." over the lines of the filter's bills (every condition of the filter),
// each joined to its item with the item's report category as FD; the room text plays no part.
QString SummaryLinesSource(const SummaryFilter &filter);

// Whether the filter's bills with salesman rows have member-card payments: the pair of member
// columns is shown then. Raises db::DbError.
bool ProbeMemberCardPair(db::Connection &connection, const SummaryFilter &filter);
