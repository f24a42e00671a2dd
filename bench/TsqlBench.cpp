// Cost of adapting T-SQL for the embedded engine: the room board's query, sent every two
// seconds, taken from the adapter's cache and adapted afresh.
#include "db/TsqlAdapter.h"

#include <benchmark/benchmark.h>

namespace {

// The board query as the room board sends it with no filter ticked.
QString boardQuery()
{
    return QStringLiteral(
        "SELECT R.R_NO, R.RT_ID, RT.RT_Name, R.RR_ID, R.R_LowRoomPrice,R_IfShowInHall, R.R_Flag,R_BirthDayFlag,"
        "R.R_IfBad,R.R_OpenTimes,R.R_ManCount,R.R_SettleMode,R.R_ServiceFlag,R_Services,R_TransOutRoomNo, "
        "R_PriceID,R_GroupPriceID,R_PrintLocate,R.R_WithWC,R_BadReason,R_MergeRoomNo,R_RoomType,R_CountSales,"
        "CMT.*, IsNull(DA2.DA_ZhiWu,'') RewardZW, DA2.DA_YuanGongBianHao RewardClerkBianHao,"
        "DA2.DA_XingMing RewardClerkXingMing,DA2.DA_YiMing RewardClerkYiMing,DA.DA_ShouJiHao "
        "From OK_Room R WITH(NOLock) Inner Join RoomType RT WITH(NOLock) On R.RT_ID=RT.RT_ID "
        "Left Join (Select MT_ID,R_No as GR_No,MT_Date,MT_State,MT_LockFlag,MT_GuestName,MT_MobileNo,"
        "MT_Appellation,MT_DaiFangFenLei,MT_LowLimitMoney,MT_ReserveClerkNo,MT_ReserveClerk,MT_FoodMoney,"
        "MT_FoodMoneyInLowlimitAfterDis,MT_FreeMoney,MT_ManCount as MT_GuestsCount,MT_GongGuanLeaderNo,"
        "MT_GongGuanLeaderName,MT_ReserveClerkGroup,MT_GongGuanCount,MT_TransInRoomNo,MT_IFVIP,MT_IFGroup,"
        "MT_ReserveFlag,MT_CheckInDateTime,MT_CheckOutDateTime,MT_PreSettleFlag,MT_SettleDateTime,"
        "MT_RewardClerk,MT_FoodMoneyNoSettle,MT_ReserveDateTime,MT_ArriveDateTime,MT_Note,"
        "MT_ReserveIfAutoCancelRoom,MT_AutoCancelTime,MT_PriceID,MT_RewardClerkNo,MT_DisRate,"
        "MT_ContinueConsume,MT_WillPayAfterRound From Master MT WITH(NOLock) "
        "Where MT_State='R' Or MT_State='I' Or MT_State='L' Or MT_State='S') CMT On R.R_NO = CMT.GR_No "
        "Left Join RS_DangAn DA WITH(NOLock) On MT_ReserveClerkNo=DA.DA_ID "
        "Left Join RS_DangAn DA2 WITH(NOLock) On CMT.MT_RewardClerkNo=Da2.DA_ID\r\n"
        "Where (R_LimitToVod=0) And ((MT_State ='R' And R.R_RoomType=0) Or ((GR_No Is Null) And (R.R_IfBad=0) "
        "And (R.R_RoomType=0) And (R_Flag=0)))\r\n"
        "Order By R_OrderNum");
}

void BM_TsqlRewriteCached(benchmark::State &state)
{
    db::TsqlAdapter adapter;
    adapter.adapt(boardQuery());
    // The board builds its text anew for each refresh: look up copies in buffers of their own,
    // so that the cache compares the whole text rather than finding the same buffer.
    const QString source = boardQuery();
    std::vector<QString> texts;
    for (int i = 0; i < 64; ++i)
        texts.push_back(QString(source.constData(), source.size()));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(adapter.adapt(texts[next]).size());
        next = (next + 1) % texts.size();
    }
}
BENCHMARK(BM_TsqlRewriteCached);

void BM_TsqlRewriteUncached(benchmark::State &state)
{
    const QString text = boardQuery();
    for (auto _ : state)
        benchmark::DoNotOptimize(db::TsqlAdapter::adaptUncached(text));
}
BENCHMARK(BM_TsqlRewriteUncached);

} // namespace
