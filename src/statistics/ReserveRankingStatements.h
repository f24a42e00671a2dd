#pragma once

#include "bills/PayWayColumns.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The statements of the reservation ranking by clerk: the ranking of the reserving clerks (rooms
// reserved, rooms arrived, consumption of their bills), the bills of one ranked clerk with gifts,
// member top-ups and one column per payment way, and the test that decides which payment ways get
// a column. The current day reads Master/Folio, the closed days His_Master/His_Folio.
namespace ReserveRankingStatements {

// The room kinds of the filter: every room, or rooms whose R_RoomType is 0 (KTV), 1 (bar) or 2
// (volume KTV).
enum class RoomKind { All, Ktv, Bar, Volume };

// What the ranking is limited to.
struct RankingScope
{
    bool history = false;
    QDate begin; // history only: MT_Date between begin and end
    QDate end;
    RoomKind rooms = RoomKind::All;
    // The operator's reservation scope (QO_QueryReserveRights): 1 ranks staff classes 2 to 4,
    // 2 class 1, anything else everybody.
    int reserveRights = 0;
    QString department; // history only: a BM_No; its staff and those of the departments below it
};

// The bills the list shows: those of one ranked clerk, by the clerk's number and name exactly.
struct BillScope
{
    bool history = false;
    QDate begin; // history: MT_Date and the top-ups' VCD_SysDate between begin and end
    QDate end;
    QString businessDate; // current: the top-ups' VCD_SysDate
    RoomKind rooms = RoomKind::All;
    QString clerkNo;   // MT_ReserveClerkNo of the ranking row
    QString clerkName; // MT_ReserveClerk of the ranking row (empty for none)
};

// " And (DA.DA_YuanGongFenLei=…)" for the operator's reservation scope; empty for everybody.
QString scopeCondition(int reserveRights);

// One row per reserving clerk with a personnel file (MT_ReserveClerkNo, MT_ReserveClerk,
// ReserveClerk, ReserveCount, ArriveCount, SumMoney), most consumption first. `chartField`
// names a copy of ReserveCount (`byCount`) or of SumMoney that the ranking chart draws.
QString ranking(const RankingScope &scope, const QString &chartField, bool byCount);

// The payment total of one way over the bills whose way columns the list decides on: every
// current bill that arrived, or the clerk's bills of the range and room kind in the history.
QString wayTotal(const BillScope &scope, const PayWay &way);

// The captions of the list's captionless band, which a payment way's name may not take.
QStringList billListCaptions(bool history);

// The clerk's bills (MT_ID and the "band_caption_flag" columns), one column per way in `ways`.
QString billList(const BillScope &scope, const QList<PayWay> &ways);

} // namespace ReserveRankingStatements
