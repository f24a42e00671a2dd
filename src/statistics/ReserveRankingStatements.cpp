#include "statistics/ReserveRankingStatements.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "statistics/BillListColumns.h"
#include "statistics/RoomKinds.h"
#include "pickers/StaffNames.h"

namespace ReserveRankingStatements {

namespace {

// Bills that arrived: in use, settling, cleaning or left.
const QString Arrived = QStringLiteral("('I','S','L','O')");

QString masterTable(bool history)
{
    return history ? QStringLiteral("His_Master") : QStringLiteral("Master");
}

QString folioTable(bool history)
{
    return history ? QStringLiteral("His_Folio") : QStringLiteral("Folio");
}

QString roomCondition(RoomKind rooms)
{
    switch (rooms) {
    case RoomKind::All: return {};
    case RoomKind::Ktv: return RoomKinds::condition(QStringLiteral("0"));
    case RoomKind::Bar: return RoomKinds::condition(QStringLiteral("1"));
    case RoomKind::Volume: return RoomKinds::condition(QStringLiteral("2"));
    }
    return {};
}

QString dateRange(const QString &column, const QDate &begin, const QDate &end)
{
    return QStringLiteral(" And (%1)").arg(controls::sqlDateBetween(column, begin, end));
}

// The list's bills of one clerk: the number and the name as the ranking row has them, so that a
// clerk whose name begins with another's name is not listed under the other.
QString clerkCondition(const BillScope &scope, const QString &master)
{
    return QStringLiteral(" And (%1.MT_ReserveClerkNo=%2) And (IsNull(%1.MT_ReserveClerk,'')=%3)")
        .arg(master, db::sqlQuote(scope.clerkNo), controls::sqlNText(scope.clerkName));
}

} // namespace

QString scopeCondition(int reserveRights)
{
    switch (reserveRights) {
    case 1:
        return QStringLiteral(" And (DA.DA_YuanGongFenLei=2 Or DA.DA_YuanGongFenLei=3 Or DA.DA_YuanGongFenLei=4)");
    case 2:
        return QStringLiteral(" And (DA.DA_YuanGongFenLei=1)");
    default:
        return {};
    }
}

QString ranking(const RankingScope &scope, const QString &chartField, bool byCount)
{
    const QString reserved = QStringLiteral("Sum(Case When (M.MT_ContinueConsume=0) And (M.MT_State In ('I','R','S','L','O')) "
                                            "Then 1 Else 0 End)");
    QString sql = QStringLiteral(
                      "Select M.MT_ReserveClerkNo,M.MT_ReserveClerk,%1 ReserveClerk,%2 ReserveCount,"
                      "Sum(Case When (M.MT_ContinueConsume=0) And (M.MT_State In %3) Then 1 Else 0 End) ArriveCount,"
                      "Sum(M.MT_FoodMoney) SumMoney,%4 [%5] "
                      "From OK_Room R Inner Join %6 M On R.R_No=M.R_No Inner Join RS_DangAn DA On DA.DA_ID=M.MT_ReserveClerkNo "
                      "Where (M.MT_ReserveFlag=1) And (M.MT_State In ('I','R','S','L','O'))")
                      .arg(pickers::distinguishedName(QStringLiteral("M.MT_ReserveClerk"), QStringLiteral("M.MT_ReserveClerkNo")),
                           reserved, Arrived, byCount ? reserved : QStringLiteral("Sum(M.MT_FoodMoney)"), chartField,
                           masterTable(scope.history));
    sql += scopeCondition(scope.reserveRights) + roomCondition(scope.rooms);
    if (scope.history) {
        sql += dateRange(QStringLiteral("M.MT_Date"), scope.begin, scope.end);
        if (!scope.department.isEmpty())
            sql += QStringLiteral(" And (DA.DA_BuMenBianHao Like %1)").arg(controls::sqlLikePrefix(scope.department));
    }
    // Clerks of equal consumption in a stable order.
    return sql + QStringLiteral(" Group By M.MT_ReserveClerkNo,M.MT_ReserveClerk Order By SumMoney Desc,M.MT_ReserveClerkNo");
}

QString wayTotal(const BillScope &scope, const PayWay &way)
{
    const QString payments = QStringLiteral("(F.F_Flag='P') And (F.F_FlowerFlag=0) And (M.MT_State In %1) And %2")
                                 .arg(Arrived, PayWayColumns::codeIs(way, QStringLiteral("F.FD_No")));
    if (!scope.history)
        return QStringLiteral("Select Sum(F.F_Price) From Folio F Inner Join Master M On F.MT_ID=M.MT_ID Where ") + payments;
    // The history asks the bills the list shows: the clerk's, of the range and room kind.
    return QStringLiteral("Select Sum(F.F_Price) From His_Folio F Inner Join His_Master M On F.MT_ID=M.MT_ID "
                          "Inner Join OK_Room R On R.R_No=M.R_No Where ")
         + payments + dateRange(QStringLiteral("M.MT_Date"), scope.begin, scope.end) + roomCondition(scope.rooms)
         + clerkCondition(scope, QStringLiteral("M"));
}

QStringList billListCaptions(bool history)
{
    QStringList captions{QStringLiteral("状态"), QStringLiteral("续台"), QStringLiteral("订房人"), QStringLiteral("部门"),
                         QStringLiteral("返房人")};
    if (history)
        captions << QStringLiteral("客人名");
    captions << QStringLiteral("开台") << QStringLiteral("离台") << QStringLiteral("折扣人") << QStringLiteral("房费")
             << QStringLiteral("房费外") << QStringLiteral("自动送") << QStringLiteral("经理送") << QStringLiteral("送存酒")
             << QStringLiteral("卡赠") << QStringLiteral("充值送") << QStringLiteral("会员充值") << QStringLiteral("消费额")
             << QStringLiteral("折扣") << QStringLiteral("补低消") << QStringLiteral("应收金额") << QStringLiteral("收款合计")
             << QStringLiteral("不提成消费") << QStringLiteral("提成额") << QStringLiteral("会员卡号")
             << QStringLiteral("持卡人");
    return captions;
}

QString billList(const BillScope &scope, const QList<PayWay> &ways)
{
    const bool history = scope.history;
    const QString master = masterTable(history);
    const PayWayColumns payWays(ways, QStringLiteral("N"), QStringLiteral("PW"), billListCaptions(history));

    // Per bill: the gift kinds and the payments per way of its non-flower lines.
    QString lineSums = QStringLiteral("Select F.MT_ID,") + BillListColumns::giftSums().join(u',');
    if (!payWays.isEmpty())
        lineSums += u',' + payWays.innerSums(QStringLiteral("(F.F_Flag='P') And (IsNull(F.F_CXMT_TiXianFlag,0)=0)"),
                                             QStringLiteral("F.F_Price"), QStringLiteral("F.FD_No"));
    lineSums += QStringLiteral(" From %1 F Inner Join %2 FM On F.MT_ID=FM.MT_ID Where (FM.MT_State In %3) And (F.F_FlowerFlag=0)")
                    .arg(folioTable(history), master, Arrived);
    if (history)
        lineSums += dateRange(QStringLiteral("FM.MT_Date"), scope.begin, scope.end);
    lineSums += QStringLiteral(" Group By F.MT_ID");

    QString topUps = QStringLiteral("Select VCD_FolioMasterID,Sum(VCD_CRMoney) TopUp From VIPCardDetail "
                                    "Where (VCD_IfWriteOff=0) And (VCD_Flag='C')");
    topUps += history ? dateRange(QStringLiteral("VCD_SysDate"), scope.begin, scope.end)
                      : QStringLiteral(" And (VCD_SysDate=%1)").arg(db::sqlQuote(scope.businessDate));
    topUps += QStringLiteral(" Group By VCD_FolioMasterID");

    QString sql = QStringLiteral("Select M.MT_ID,%1 [基本信息_主单_N],M.R_No [基本信息_房台_N],%2 [N_状态_N],"
                                 "Case When M.MT_ContinueConsume=1 Then N'√' Else '' End [N_续台_N],%3 [N_订房人_N],"
                                 "M.MT_ReserveClerkGroup [N_部门_N],M.MT_RewardClerk [N_返房人_N],")
                      .arg(history ? QStringLiteral("M.MT_ID") : QStringLiteral("Right(M.MT_ID,7)"),
                           BillListColumns::stateText(QStringLiteral("M")),
                           BillListColumns::reserverText(QStringLiteral("M"), QStringLiteral("DA")));
    if (history)
        sql += QStringLiteral("M.MT_GuestName [N_客人名_N],");
    sql += QStringLiteral("Convert(varchar(8),M.MT_CheckInDateTime,108) [N_开台_N],"
                          "Convert(varchar(8),M.MT_CheckOutDateTime,108) [N_离台_N],"
                          "M.MT_DiscountClerkName [N_折扣人_N],M.MT_LowLimitMoney [N_房费_N],"
                          "M.MT_FoodMoneyNotInLowlimit [N_房费外_Y],IsNull(S.AutoFree,0) [N_自动送_Y],"
                          "IsNull(S.ManagerFree,0) [N_经理送_Y],IsNull(S.WineFree,0) [N_送存酒_Y],"
                          "IsNull(S.CardFree,0) [N_卡赠_Y],IsNull(S.TopUpFree,0) [N_充值送_Y],IsNull(V.TopUp,0) [N_会员充值_Y],"
                          "M.MT_FoodMoney [N_消费额_Y],M.MT_DisMoney [N_折扣_Y],M.MT_BuDiXiaoE [N_补低消_Y],"
                          "M.MT_WillPayAfterRound [N_应收金额_Y],");
    if (!payWays.isEmpty())
        sql += payWays.outerColumns(QStringLiteral("S")) + u',';
    sql += QStringLiteral("M.MT_PayedMoney [N_收款合计_Y],M.MT_BuTiChengXiaoFei [N_不提成消费_Y],M.MT_TiChengJinE [N_提成额_Y],"
                          "M.MT_VIPCardNo [N_会员卡号_N],M.MT_VIPName [N_持卡人_N] ");
    // The current list leaves out bills without a non-flower line, the history list keeps them.
    sql += QStringLiteral("From OK_Room R Inner Join %1 M On R.R_No=M.R_No %2 Join (%3) S On S.MT_ID=M.MT_ID "
                          "Left Join RS_DangAn DA On DA.DA_ID=M.MT_ReserveClerkNo "
                          "Left Join (%4) V On V.VCD_FolioMasterID=M.MT_ID "
                          "Where (M.MT_State In %5)")
               .arg(master, history ? QStringLiteral("Left") : QStringLiteral("Inner"), lineSums, topUps, Arrived);
    if (history)
        sql += dateRange(QStringLiteral("M.MT_Date"), scope.begin, scope.end);
    sql += roomCondition(scope.rooms) + clerkCondition(scope, QStringLiteral("M"));
    return sql + (history ? QStringLiteral(" Order By M.MT_Date,M.R_No") : QStringLiteral(" Order By M.R_No"));
}

} // namespace ReserveRankingStatements
