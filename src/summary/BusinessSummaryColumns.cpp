#include "summary/BusinessSummaryColumns.h"

#include "db/Connection.h"

namespace {

// Each line's kind, by its flag first so that most lines are told apart by one test. Item lines
// need their item and its category (the inner joins of the item probes); an empty category
// counts as one.
const char *const kLineKind = R"SQL(Case F.F_Flag
  When 'N' Then Case
    When F.F_FlowerFlag Is Null Then Null
    When F.F_FlowerFlag=1 Then Case When FD.FD_No Is Not Null Then 10 End
    When FD.FD_No Is Null Then Null
    When (FD.FD_DanDuTongJi=0) And (FD.FD_CanReward=1) Then 1
    When (FD.FD_DanDuTongJi=1) And (FD.FD_CanReward=1) Then 2
    When (FD.FD_DanDuTongJi=0) And (FD.FD_CanReward=0) Then 3
    When (FD.FD_DanDuTongJi=1) And (FD.FD_CanReward=0) Then 4 End
  When 'P' Then Case
    When IsNull(F.F_CXMT_TiXianFlag,1)<>0 Then Null
    When F.F_FlowerFlag=1 Then 11
    When (F.F_FlowerFlag=0) And (F.FD_No<>'02') Then 5 End
  When 'F' Then Case
    When FD.FD_No Is Null Then Null
    When (F.F_AutoFreed=0) And (F.F_FreeType=0) And (FD.FD_DanDuTongJi=0) Then 6
    When (F.F_AutoFreed=0) And (F.F_FreeType=0) And (FD.FD_DanDuTongJi=1) Then 7
    When (F.F_AutoFreed=1) And (FD.FD_DanDuTongJi=0) Then 8
    When (F.F_AutoFreed=1) And (FD.FD_DanDuTongJi=1) Then 9 End
  End)SQL";

// Categories (kinds 1, 3, 6, 8) are keyed by the report category, flower payments (11) by the
// line's name, every other kind by the line's item or pay-way number.
const char *const kLineCode = R"SQL(Case F.F_Flag
  When 'P' Then Case When F.F_FlowerFlag=1 Then RTrim(IsNull(F.F_FoodName,'')) Else RTrim(F.FD_No) End
  When 'N' Then Case When (F.F_FlowerFlag=0) And (FD.FD_DanDuTongJi=0) Then IsNull(FD.FT_ReportSumName,'') Else RTrim(F.FD_No) End
  Else Case When FD.FD_DanDuTongJi=0 Then IsNull(FD.FT_ReportSumName,'') Else RTrim(F.FD_No) End
  End)SQL";

// The caption a kind's column shows: the category, the pay way's or flower payment's line name,
// else the item's name.
const char *const kLineCaption = R"SQL(Case F.F_Flag
  When 'P' Then RTrim(IsNull(F.F_FoodName,''))
  When 'N' Then Case When (F.F_FlowerFlag=0) And (FD.FD_DanDuTongJi=0) Then IsNull(FD.FT_ReportSumName,'') Else RTrim(IsNull(FD.FD_Name,'')) End
  Else Case When FD.FD_DanDuTongJi=0 Then IsNull(FD.FT_ReportSumName,'') Else RTrim(IsNull(FD.FD_Name,'')) End
  End)SQL";

// Member-card payments of bills that have salesman rows; the salesman filter reads those rows.
QString memberCardProbe(const SummaryFilter &filter)
{
    return QStringLiteral("Select Sum(F.F_Price*F.F_Quantity) As CardMoney"
                          " From RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID"
                          " INNER JOIN %1 MT ON R.R_No=MT.R_No"
                          " INNER JOIN %2 F ON MT.MT_ID=F.MT_ID"
                          " INNER JOIN MasterReserveClerks MRC ON MRC.MRC_MT_ID=MT.MT_ID"
                          " LEFT JOIN RS_DangAn DA ON MRC.MRC_ReserverClerkNo=DA.DA_ID"
                          " Where (F.F_Flag='P') And (F.F_FlowerFlag=0) And (F.FD_No='02') ")
               .arg(filter.masterTable, filter.folioTable) +
           filter.fragment;
}

} // namespace

QString SummaryLineKindExpression()
{
    return QLatin1String(kLineKind);
}

QString SummaryLineCodeExpression()
{
    return QLatin1String(kLineCode);
}

QString SummaryLineCaptionExpression()
{
    return QLatin1String(kLineCaption);
}

QString SummaryLinesSource(const SummaryFilter &filter)
{
    return QStringLiteral(" From RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID"
                          " INNER JOIN %1 MT ON R.R_No=MT.R_No"
                          " INNER JOIN %2 F ON MT.MT_ID=F.MT_ID"
                          " LEFT JOIN (Select FD.FD_No,FD.FD_Name,FD.FD_DanDuTongJi,FD.FD_CanReward,FT.FT_ReportSumName"
                          " From FoodType FT INNER JOIN Food FD ON FT.FT_No=FD.FT_No) As FD ON F.FD_No=FD.FD_No"
                          " LEFT JOIN RS_DangAn DA ON MT.MT_ReserveClerkNo=DA.DA_ID"
                          " Where 1=1 ")
               .arg(filter.masterTable, filter.folioTable) +
           filter.fragment;
}

bool ProbeMemberCardPair(db::Connection &connection, const SummaryFilter &filter)
{
    const db::ResultSet card = connection.query(memberCardProbe(filter));
    return card.rowCount() > 0 && card.at(0, 0).toDouble() != 0;
}
