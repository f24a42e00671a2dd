#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// The statements of the business commission report ("业务提成"), over the closed bills of
// His_Master: what each reservation clerk earned by his own scheme's tier of his performance
// less the task amount, and what each performance owner earned on the tier of his group's total.
namespace BusinessCommissionStatements {

struct Scope
{
    QDate begin;
    QDate end;
    QString schemeId; // a TC_YeWuFangAn id, or empty for every scheme
};

// One row per clerk with a performance above 0 (and one walk-in row "散客"), under the group
// heading GuiShuTitle of his performance owner. An owner whose personnel row is missing leaves
// the clerk under "<个人>"; where stored tiers overlap, the tier with the higher minimum counts,
// so that nobody is listed twice.
QString summary(const Scope &scope);

// The bills of one clerk (his DA_ID) over the scope's dates, one row per clerk sharing the bill
// with that clerk's share of the bill's performance.
QString clerkDetail(const Scope &scope, const QString &clerkId);

// The names of the schemes whose stored tiers overlap, comma-separated; empty when none do.
QString overlappingSchemes(db::Connection &connection);

} // namespace BusinessCommissionStatements
