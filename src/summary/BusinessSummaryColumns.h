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

// The columns that depend on the bills of the range, in the order the probe returns them.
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

// The classification of one folio line F joined to its item FD, shared by the column probe and
// the line sums so that both read a line the same way: its SummaryLineKind and the code its
// column is keyed by (the report category, the item or pay-way number, a flower payment's name).
QString SummaryLineKindExpression();
QString SummaryLineCodeExpression();

// " From ... Where 1=1 ..." over the lines of the filter's bills (every condition of the filter),
// each joined to its item with the item's report category as FD; the room text plays no part.
QString SummaryLinesSource(const SummaryFilter &filter);

// Finds the columns of a query over the filter's tables and conditions (the room text plays no
// part): every category, item, pay way, gift kind and flower entry with a non-zero total. The
// kinds are found in one pass over the range's lines, since each line falls into one kind at
// most; the member-card pair needs its own look, as it counts only bills with salesman rows.
// Raises db::DbError.
SummaryColumnLists ProbeSummaryColumns(db::Connection &connection, const SummaryFilter &filter);
