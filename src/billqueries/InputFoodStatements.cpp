#include "billqueries/InputFoodStatements.h"

#include "controls/QuerySql.h"
#include "controls/TimeWindow.h"
#include "db/SqlQuote.h"

namespace InputFoodStatements {

namespace {

// The columns both inner selects start with, up to the commission rate.
QString leadingColumns()
{
    return QStringLiteral(
        "Select MT.R_No,RR.RR_Name,MT.MT_ReserveClerk,MT_ReserveClerkGroup,MT_Date,MT_TiChengJinE, "
        "CONVERT(varchar, MT_CheckInDateTime, 108) KTSJ, CONVERT(varchar, MT_CheckOutDateTime, 108) LTSJ, "
        "DATEDIFF(Minute, MT_CheckInDateTime,MT_CheckOutDateTime) ZXFSC, FT.FT_Name,FD.FD_Name,F.F_ID,FD.FD_Monad,"
        "F.F_Price,F.F_Quantity,F.F_DisRate, F.F_Price*F.F_Quantity*F.F_DisRate F_Money,MT.MT_TiChengRate,");
}

QString trailingColumns()
{
    return QStringLiteral(
        " F_PayWayName,F_InputClerk,BM.BM_Name,F_InputTime, CONVERT(varchar(100), F_InputTime, 24) InputTime, "
        "CONVERT(varchar(100), MT_CheckInDateTime, 24) CheckInTime, F_TransClerk,F_PrintTime,PFS_Name,F_SettleClerk,"
        "F_SettleDateTime ");
}

// The member-payment tests on the bill's (FF), the line's immediate-payment group's (FI) and
// settlement group's (FS) sums of payments by ways that do not count for item commissions.
const QString BillCash = QStringLiteral("(IsNull(FF.HasRec,0)=0)");
const QString BillMember = QStringLiteral("(IsNull(FF.HasRec,0)>0)");
const QString GroupsCash = QStringLiteral("(IsNull(FI.HasRec,0)=0) And (IsNull(FS.HasRec,0)=0)");
const QString GroupsMember = QStringLiteral("((IsNull(FI.HasRec,0)>0) Or (IsNull(FS.HasRec,0)>0))");

QString rateCase(const QString &test, int reserveFlag, const QString &rate, const QString &factor)
{
    return QStringLiteral("Case When (FD_LuoDanTiCheng=1) And %1 And (MT_ReserveFlag=%2) then %3%4 else 0 end")
        .arg(test)
        .arg(reserveFlag)
        .arg(rate, factor);
}

// `who` is "LD" (order-taker) or "CC" (runner).
QString rateColumn(const QString &who, const char *kind)
{
    return QStringLiteral("FD_TC_%1_%2").arg(who, QLatin1StringView(kind));
}

// The per-unit rate by the bill's payments and reserve flag.
QString perUnitRate(const QString &who)
{
    return rateCase(BillCash, 1, rateColumn(who, "DF_XF"), {}) + QStringLiteral("  +  ")
         + rateCase(BillCash, 0, rateColumn(who, "ST_XF"), {}) + QStringLiteral("  +  ")
         + rateCase(BillMember, 1, rateColumn(who, "DF_HYF"), {}) + QStringLiteral("  +  ")
         + rateCase(BillMember, 0, rateColumn(who, "ST_HYF"), {});
}

// The amount at the cash-like (XF) or member (HYF) rates, by reserve flag, times the quantity.
QString amount(const QString &who, const QString &test, bool member)
{
    const QString quantity = QStringLiteral(" * F.F_Quantity");
    return rateCase(test, 1, rateColumn(who, member ? "DF_HYF" : "DF_XF"), quantity) + QStringLiteral("  +  ")
         + rateCase(test, 0, rateColumn(who, member ? "ST_HYF" : "ST_XF"), quantity);
}

// Mode 2: the reserved rate whatever the reserve flag, times the bill's commission rate; no
// value when the test fails.
QString ratedAmount(const QString &who, const QString &test, bool member)
{
    return QStringLiteral("Case When (FD_LuoDanTiCheng=1) And %1 then %2 * F.F_Quantity * MT.MT_TiChengRate end")
        .arg(test, rateColumn(who, member ? "DF_HYF" : "DF_XF"));
}

QString commissionColumns(const QString &who, int mode)
{
    const QString prefix = who == QLatin1StringView("LD") ? QStringLiteral("LDTC") : QStringLiteral("CCTC");
    QString xf, hyf;
    switch (mode) {
    case 0:
        xf = amount(who, BillCash, false);
        hyf = amount(who, BillMember, true);
        break;
    case 1:
        xf = amount(who, GroupsCash, false);
        hyf = amount(who, GroupsMember, true);
        break;
    case 2:
        xf = ratedAmount(who, BillCash, false);
        hyf = ratedAmount(who, BillMember, true);
        break;
    default:
        xf = hyf = QStringLiteral("Null");
        break;
    }
    return QStringLiteral(" %1 %2_SET, %3 %2E_XF, %4 %2E_HYF,").arg(perUnitRate(who), prefix, xf, hyf);
}

// A bill's, or a payment group's, sum of payments by ways that do not count for item
// commissions, where it is not 0.
QString memberPayments(const QString &key, const QString &alias)
{
    return QStringLiteral(" LEFT JOIN (Select %1,Sum(F_Price) HasRec From Folio INNER JOIN PayWay PW ON FD_No=PW.PW_No"
                          " Where ((F_Flag='P') And (PW_DanPinTiCheng=0)) Group By %1  Having Sum(F_Price)<>0 ) %2 ON ")
        .arg(key, alias);
}

QString sortClause(Sort sort)
{
    switch (sort) {
    case Sort::ByRoom:
        return QStringLiteral(" Order By R_No");
    case Sort::ByReserveClerk:
        return QStringLiteral(" Order By MT_ReserveClerk");
    case Sort::ByInputClerk:
        return QStringLiteral(" Order By F_InputClerk");
    case Sort::ByFood:
        break;
    }
    return QStringLiteral(" Order By FD_Name");
}

// The outer select over the inner one: the visit's length in words, the time windows, the sort.
QString outer(const QString &inner, const Filter &filter)
{
    return QStringLiteral("Select FF.*,Convert(Varchar(6),FF.ZXFSC /60) + N'小时' + Convert(Varchar(6),FF.ZXFSC %60) + "
                          "N'分钟' XFSC from  (")
         + inner + QStringLiteral(") As FF  Where ")
         + timeWindow(QStringLiteral("InputTime"), filter.beginTime, filter.endTime) + QStringLiteral(" And ")
         + timeWindow(QStringLiteral("CheckInTime"), filter.checkInBeginTime, filter.checkInEndTime) + sortClause(filter.sort);
}

} // namespace

QString timeWindow(const QString &column, const QTime &begin, const QTime &end)
{
    return QLatin1Char(' ') + controls::TimeWindow(begin, end).sqlCondition(column);
}

QString conditions(const Filter &filter, bool history)
{
    QString sql;
    switch (filter.roomKind) {
    case RoomKind::Ktv:
        sql += QStringLiteral(" And (R.R_RoomType=0)");
        break;
    case RoomKind::Bar:
        sql += QStringLiteral(" And (R.R_RoomType=1)");
        break;
    case RoomKind::LiangFan:
        sql += QStringLiteral(" And (R.R_RoomType=2)");
        break;
    case RoomKind::All:
        break;
    }
    if (!history) {
        sql += QStringLiteral(" And (MT.MT_Date=") + db::sqlDate(filter.businessDate) + QStringLiteral(")");
    } else {
        if (filter.beginDate.isValid())
            sql += QStringLiteral(" And (MT.MT_Date>=") + db::sqlDate(filter.beginDate) + QStringLiteral(")");
        if (filter.endDate.isValid())
            sql += QStringLiteral(" And (MT.MT_Date<=") + db::sqlDate(filter.endDate) + QStringLiteral(")");
    }
    if (!filter.foodTypeNo.isEmpty())
        sql += QStringLiteral(" And (FD.FT_No=") + db::sqlQuote(filter.foodTypeNo) + QStringLiteral(")");
    if (!filter.foodNo.isEmpty())
        sql += QStringLiteral(" And (FD.FD_No=") + db::sqlQuote(filter.foodNo) + QStringLiteral(")");
    if (!filter.inputClerkNo.isEmpty())
        sql += QStringLiteral(" And (F_InputClerkNo=") + db::sqlQuote(filter.inputClerkNo) + QStringLiteral(")");
    if (!filter.transClerkNo.isEmpty())
        sql += QStringLiteral(" And (F_TransClerkNo=") + db::sqlQuote(filter.transClerkNo) + QStringLiteral(")");
    if (!filter.reserveClerkName.isEmpty())
        sql += QStringLiteral(" And (MT_ReserveClerk=") + controls::sqlNText(filter.reserveClerkName) + QStringLiteral(")");
    if (!filter.roomNo.isEmpty())
        sql += QStringLiteral(" And (MT.R_No=") + controls::sqlNText(filter.roomNo) + QStringLiteral(")");
    if (!filter.departmentNo.isEmpty())
        sql += QStringLiteral(" And (DA.DA_BuMenBianHao Like ") + controls::sqlLikePrefix(filter.departmentNo)
             + QStringLiteral(")");
    return sql;
}

QString current(const Filter &filter, int commissionMode)
{
    const QString inner =
        leadingColumns() + commissionColumns(QStringLiteral("LD"), commissionMode)
        + commissionColumns(QStringLiteral("CC"), commissionMode) + trailingColumns()
        + QStringLiteral(" From RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID INNER JOIN Master MT ON R.R_No=MT.R_No "
                         " INNER JOIN Folio F ON MT.MT_ID=F.MT_ID LEFT JOIN Food FD ON F.FD_No=FD.FD_No ")
        + memberPayments(QStringLiteral("MT_ID"), QStringLiteral("FF")) + QStringLiteral("MT.MT_ID=FF.MT_ID ")
        + QStringLiteral(" LEFT JOIN FoodType FT ON FT.FT_No=FD.FT_No "
                         " LEFT JOIN RS_DangAn Da ON F.F_InputClerkNo=Da.Da_ID LEFT JOIN RS_BuMen BM ON Da.DA_BuMenBianHao=BM.BM_No"
                         " LEFT JOIN PrintFoodSet PFS ON F.F_OutPrintSetNo=PFS.PFS_No ")
        // Group number 0 is no group: a line outside one takes no member payment from the
        // ungrouped payments of every other bill.
        + memberPayments(QStringLiteral("F_ImmediaPayID"), QStringLiteral("FI"))
        + QStringLiteral("F.F_ImmediaPayID=FI.F_ImmediaPayID And F.F_ImmediaPayID<>0 ")
        + memberPayments(QStringLiteral("F_SettleID"), QStringLiteral("FS")) + QStringLiteral("F.F_SettleID=FS.F_SettleID And F.F_SettleID<>0 ")
        + QStringLiteral(" Where (F_Flag='N') And (F_IfPackChild=0) ") + conditions(filter, false);
    return outer(inner, filter);
}

QString history(const Filter &filter)
{
    const QString inner =
        leadingColumns()
        + QStringLiteral("   dbo.GetLDTC_SET(F_ID,MT.MT_ID)  LDTC_SET, \tdbo.GetLDTC_XF(F_ID,MT.MT_ID)   LDTCE_XF, "
                         "\tdbo.GetLDTCE_HYF(F_ID,MT.MT_ID) LDTCE_HYF, \tdbo.GetCCTC_SET(F_ID,MT.MT_ID)  CCTC_SET, "
                         "\tdbo.getCCTCE_XF(F_ID,MT.MT_ID)  CCTCE_XF, \tdbo.getCCTCE_HYF(F_ID,MT.MT_ID) CCTCE_HYF,")
        + trailingColumns()
        + QStringLiteral(" From RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID INNER JOIN His_Master MT ON R.R_No=MT.R_No "
                         " INNER JOIN His_Folio F ON MT.MT_ID=F.MT_ID LEFT JOIN Food FD ON F.FD_No=FD.FD_No "
                         " LEFT JOIN FoodType FT ON FT.FT_No=FD.FT_No  LEFT JOIN RS_DangAn Da ON F.F_InputClerkNo=Da.Da_ID "
                         "LEFT JOIN RS_BuMen BM ON Da.DA_BuMenBianHao=BM.BM_No LEFT JOIN PrintFoodSet PFS ON "
                         "F.F_OutPrintSetNo=PFS.PFS_No  Where (F_Flag=")
        + db::sqlQuote(QStringLiteral("N")) + QStringLiteral(") And (F_IfPackChild=0) ") + conditions(filter, true);
    return outer(inner, filter);
}

} // namespace InputFoodStatements
