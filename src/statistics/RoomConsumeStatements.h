#pragma once

#include "bills/PayWayColumns.h"
#include "controls/BillTables.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The day a business summary reads: the running day (every counted bill of Master) or one chosen
// day (the counted bills of that MT_Date, from Master when it is the business date, else from the
// history tables), narrowed to a room kind. Counted bills are those in use, settling, cleaning or
// left ("I", "S", "L", "O").
struct ConsumeDay
{
    // The running day of the current tables, its top-ups those of the business date.
    static ConsumeDay running(const QString &businessDate, const QString &roomKind);
    // One chosen day ("yyyy-MM-dd"): its bills, lines and top-ups.
    static ConsumeDay chosen(const QString &date, const QString &businessDate, const QString &roomKind);

    controls::BillTables tables;
    QString date;           // "yyyy-MM-dd": the top-ups' business date, the bills' MT_Date when byDate
    bool byDate = false;    // the bills of `date` only
    QString roomKind;       // the radios' code: "" all, "0" KTV, "1" bar, "2" volume KTV

    // " And (R.R_RoomType=<kind>)", or nothing for all rooms (the room joined as R).
    QString roomKindCondition() const;
    // The counted bills of the day (MT), with the room kind (R): "(MT.MT_State In (…)) And …".
    QString billCondition() const;
    // Per bill (VCD_FolioMasterID), the sum of the day's member top-ups (CRMoney): a bill with
    // several top-ups is one row, so that joining it never repeats the bill.
    QString topUpsPerBill() const;
};

// The statements of the business summaries (营业汇总, 历史营业汇总). Every statement reads the
// day's bills once; values reach the text only quoted or as numbers.
namespace RoomConsumeStatements {

// Running day: RoomCount (counted rooms of the kind), Bills (the day's bills of the kind) and
// Opened (those of counted rooms that are not continued bills), in one row.
QString roomCounts(const ConsumeDay &day);

// Chosen day: Bills, Opened (as above), SumConsume, SumFree and SumPayed, in one row.
QString dayTotals(const ConsumeDay &day);

// The member top-ups of the day whatever the room: CK, in one row.
QString topUpTotal(const ConsumeDay &day);

// Chosen day: BoardRooms (counted rooms shown on the room board, of the kind) and Opened, in one row.
QString boardRooms(const ConsumeDay &day);

// Running day: one row per region with rooms of the kind: RR_Name, RoomCount, OpenRooms, KFL
// (the open rate as a fraction), SumChongKa, SumConsume, SumFree, SumPayedMoney, SumNotPay.
QString runningRegions(const ConsumeDay &day);

// Chosen day: one row per region with bills: RR_Name, SumRooms (bills), CK, SumConsume, SumFree,
// SumPayedMoney, SumNotPay.
QString chosenRegions(const ConsumeDay &day);

// The ranking chart: MT_ID, R_No, MT_LowLimitMoney and Consumes of every bill of the day, the
// highest first; HisTables says which tables the bill was read from (1 the history).
QString ranking(const ConsumeDay &day);

// The pay ways (PW_No, PW_Name, Taken) with what each took over the day's bills (all room kinds),
// payment lines neither of flowers nor left out of the sums; by PW_No.
QString payWayTakings(const ConsumeDay &day);

// The ways of payWayTakings whose takings, taken whole (halves to even), are above 0, in order.
// Raises db::DbError.
QList<PayWay> waysWithTakings(db::Connection &connection, const ConsumeDay &day);

// The bill list of the day: every bill with a line that is not a flower order, in room order,
// with the "band_caption_flag" columns of the banded grid (a column per way of `ways`); MT_ID
// and HisTables carry the bill to the viewer. `regionId` and `roomTypeId` (empty: any) narrow
// the list alone; `makeUpCaption` is the caption of MT_BuDiXiaoE ("补房费" or "补低消").
QString billList(const ConsumeDay &day, const QList<PayWay> &ways, const QString &regionId, const QString &roomTypeId,
                 const QString &makeUpCaption);

} // namespace RoomConsumeStatements
