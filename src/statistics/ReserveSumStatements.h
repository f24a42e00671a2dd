#pragma once

#include <QString>

namespace statistics {

// The bills a reservation performance window reads: the current day's Master bills in use or
// left, or the left His_Master bills of a range of business dates, of every room or of one kind.
struct ReserveScope
{
    bool history = false;
    QString begin; // "yyyy-MM-dd", history only
    QString end;
    QString roomKind; // "" all rooms, "0" KTV, "1" bar (OK_Room.R_RoomType)
    QString amount;   // the summed expression over MT_ columns (AmountMode)

    QString billTable() const { return history ? QStringLiteral("His_Master") : QStringLiteral("Master"); }
    // The condition on the bills (alias MT) and their room (alias R).
    QString condition() const;
};

// Who a clicked summary row stands for, read from the row.
struct ReserveSumRow
{
    QString topNo;    // YJBM_No ('AA' temporary reservations, 'BB' walk-ins)
    QString secondNo; // EJBM_No
    QString thirdNo;  // SJBM_No
    QString staffId;  // DA_ID
    QString name;     // DingFangRen
};

// What the bill list of a click shows besides the clicked row's bills: all, the clerk's own
// (no credited person), or those credited to one post.
enum class ReserveDetail { All, Own, Model, Promoter, Waitress };

// The statements of the reservation performance by department (订房业绩统计查询): the summary
// per department and person with reservation sums split by the credited person's post and the
// table tickets of the rooms each person led, and the bill and ticket lists behind a row.
namespace ReserveSumStatements {

// The depth of the department tree (NULL when there are no departments).
QString depthSql();

// Summary rows: departments of three levels, their staff with their sums (rows without anything
// dropped), one row per temporary reservation clerk name and one walk-in row. Ordered by the group
// names of the `depth` levels the grid groups by, then by the departments' order numbers.
QString summary(const ReserveScope &scope, int depth);

// The grouping level of a click: a group row at level 0 to 2, or a person's row.
struct Click
{
    int level = 0;
    bool person = false;
};

// The condition the bill list of a clicked row takes (empty: every bill of the list).
QString billCondition(const ReserveSumRow &row, Click click);
// The condition the ticket list of a clicked row takes.
QString ticketCondition(const ReserveSumRow &row, Click click);
// The condition of a detail choice on the bill list (empty for All).
QString detailCondition(ReserveDetail detail);

QString bills(const ReserveScope &scope, const ReserveSumRow &row, Click click, ReserveDetail detail);
QString tickets(const ReserveScope &scope, const ReserveSumRow &row, Click click);

} // namespace ReserveSumStatements

} // namespace statistics
