#include "bills/BusinessSummaryColumns.h"

#include "db/Connection.h"

namespace {

// The kinds of the one-pass probe, in the order the result lists them.
enum ProbeKind {
    RewardCategory = 1,
    RewardItem,
    PlainCategory,
    PlainItem,
    PayWay,
    GiftCategory,
    GiftItem,
    RoutineCategory,
    RoutineItem,
    FlowerItem,
    FlowerPayment,
};

// Each line's kind (by its flag first, so that most lines are told apart by one test) and the
// texts its column may be named by. Item lines need their item and its
// category (the inner joins of the item probes); an empty category counts as one.
const char *const kLineKinds = R"SQL(
Select Case F.F_Flag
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
  End As Kind,
  IsNull(FD.FT_ReportSumName,'') As Category, RTrim(F.FD_No) As LineNo, RTrim(IsNull(FD.FD_Name,'')) As ItemName,
  RTrim(IsNull(F.F_FoodName,'')) As LineName, F.F_Price*F.F_Quantity As Amount
)SQL";

// What a kind's columns are grouped by and named after.
const char *const kCode = "Case When L.Kind In (1,3,6,8) Then L.Category When L.Kind=11 Then L.LineName Else L.LineNo End";
const char *const kCaption = "Case When L.Kind In (1,3,6,8) Then L.Category When L.Kind In (5,11) Then L.LineName Else L.ItemName End";

QString probeStatement(const SummaryFilter &filter)
{
    return QStringLiteral("Select L.Kind,%1 As Code,Max(%2) As Caption From (").arg(QLatin1String(kCode), QLatin1String(kCaption)) +
           QLatin1String(kLineKinds) +
           QStringLiteral(" From RoomRegion RR INNER JOIN OK_Room R ON RR.RR_ID=R.RR_ID"
                          " INNER JOIN %1 MT ON R.R_No=MT.R_No"
                          " INNER JOIN %2 F ON MT.MT_ID=F.MT_ID"
                          " LEFT JOIN (Select FD.FD_No,FD.FD_Name,FD.FD_DanDuTongJi,FD.FD_CanReward,FT.FT_ReportSumName"
                          " From FoodType FT INNER JOIN Food FD ON FT.FT_No=FD.FT_No) As FD ON F.FD_No=FD.FD_No"
                          " LEFT JOIN RS_DangAn DA ON MT.MT_ReserveClerkNo=DA.DA_ID"
                          " Where 1=1 ")
               .arg(filter.masterTable, filter.folioTable) +
           filter.fragment +
           QStringLiteral(") As L Where L.Kind Is Not Null Group By L.Kind,%1 Having Sum(L.Amount)<>0 Order By L.Kind,%1")
               .arg(QLatin1String(kCode));
}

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

QList<SummaryColumnKey> *listOf(SummaryColumnLists &lists, int kind)
{
    switch (kind) {
    case RewardCategory: return &lists.rewardCategories;
    case RewardItem: return &lists.rewardItems;
    case PlainCategory: return &lists.plainCategories;
    case PlainItem: return &lists.plainItems;
    case PayWay: return &lists.payWays;
    case GiftCategory: return &lists.giftCategories;
    case GiftItem: return &lists.giftItems;
    case RoutineCategory: return &lists.routineCategories;
    case RoutineItem: return &lists.routineItems;
    case FlowerItem: return &lists.flowerItems;
    case FlowerPayment: return &lists.flowerPayments;
    default: return nullptr;
    }
}

} // namespace

SummaryColumnLists ProbeSummaryColumns(db::Connection &connection, const SummaryFilter &filter)
{
    SummaryColumnLists lists;
    const db::ResultSet kinds = connection.query(probeStatement(filter));
    for (int row = 0; row < kinds.rowCount(); ++row) {
        if (QList<SummaryColumnKey> *list = listOf(lists, kinds.at(row, 0).toInt()))
            list->append({kinds.at(row, 1).toString(), kinds.at(row, 2).toString().trimmed()});
    }
    const db::ResultSet card = connection.query(memberCardProbe(filter));
    lists.memberCardPair = card.rowCount() > 0 && card.at(0, 0).toDouble() != 0;
    return lists;
}
