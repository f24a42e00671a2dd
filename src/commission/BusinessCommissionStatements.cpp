#include "commission/BusinessCommissionStatements.h"

#include "db/Connection.h"
#include "db/ResultSet.h"
#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"

#include <QStringList>

namespace BusinessCommissionStatements {

namespace {

QString dateText(const QDate &date)
{
    return db::sqlQuote(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString closedDays(const Scope &scope, const QString &alias)
{
    return QStringLiteral("(%1.MT_Date Between %2 And %3) And (%1.MT_State='O')").arg(alias, dateText(scope.begin), dateText(scope.end));
}

// The scheme filter on the clerk's own scheme: clerks of other schemes neither show nor count
// toward a group total.
QString schemeCondition(const Scope &scope)
{
    bool isNumber = false;
    const int id = scope.schemeId.toInt(&isNumber);
    return isNumber ? QStringLiteral(" And (YeJi.DingFangRenFAID=%1)").arg(id) : QString();
}

// Columns of a derived table are typed only at run time, where a whole amount would pass for an
// int: the money columns are named as money again wherever they are computed with.
QString money(const QString &expression)
{
    return QStringLiteral("Convert(money,%1)").arg(expression);
}

// The one tier of `scheme` holding `amount`: the higher minimum where stored tiers overlap.
QString tierJoin(const QString &alias, const QString &scheme, const QString &amount)
{
    return QStringLiteral(" Left Join TC_YeWuDetail %1 On %1.TYWD_ID=(Select Top 1 TD.TYWD_ID From TC_YeWuDetail TD "
                          "Where (TD.TYWFA_ID=%2) And (TD.TYWD_MinMoney<=%3) And (TD.TYWD_MaxMoney>%3) "
                          "Order By TD.TYWD_MinMoney Desc, TD.TYWD_ID Desc)")
        .arg(alias, scheme, amount);
}

// Performance rows: one per clerk and owner, and the walk-in row, with the task amounts of the
// clerk's and the owner's schemes.
QString performance(const Scope &scope)
{
    // Two clerks or owners of one name stand apart by their staff numbers, in the rows and in
    // the owners' headings.
    const QString clerkName = pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID"));
    const QString ownerName = pickers::distinguishedName(QStringLiteral("DA2.DA_XingMing"), QStringLiteral("DA2.DA_ID"));
    const QString clerks = QStringLiteral(
        "Select DA.DA_ID DingFangRenID, %2 DingFangRenName, DA.TYWFA_ID DingFangRenFAID, "
        "Case When DA.DA_YuanGongFenLei=4 then DA.DA_ID When DA2.DA_ID Is Not Null then DA2.DA_ID else '0' end GuiShuRenID, "
        "Case When DA.DA_YuanGongFenLei=4 then %2 When DA2.DA_ID Is Not Null then %3 "
        "else N'<个人>' end GuiShuRenName, "
        "Case When DA.DA_YuanGongFenLei=4 then DA.TYWFA_ID When DA2.DA_ID Is Not Null then DA2.TYWFA_ID else NULL end GuiShuRenFAID, "
        "Sum(MT.MT_TiChengJinE) TiChengJinE "
        "From His_Master MT Inner Join RS_DangAn DA On DA.DA_ID=MT.MT_ReserveClerkNo "
        "Left Join RS_DangAn DA2 On DA2.DA_ID=DA.DA_YeJiGuiShuRenDangAnID "
        "Where (MT.MT_ReserveClerk Is Not Null) And (MT.MT_ReserveFlag=1) And %1 "
        "Group By DA.DA_ID, DA.DA_XingMing, DA.TYWFA_ID, DA.DA_YuanGongFenLei, DA2.DA_ID, DA2.DA_XingMing, DA2.TYWFA_ID")
        .arg(closedDays(scope, QStringLiteral("MT")), clerkName, ownerName);
    const QString walkIn = QStringLiteral(
        "Select '-1', N'散客', NULL, '-1', N'<散客>', NULL, Sum(MT.MT_TiChengJinE) From His_Master MT "
        "Where ((MT.MT_ReserveClerk Is Null) Or (MT.MT_ReserveFlag=0)) And %1")
        .arg(closedDays(scope, QStringLiteral("MT")));
    return QStringLiteral("Select P.DingFangRenID, P.DingFangRenName, P.DingFangRenFAID, P.GuiShuRenID, P.GuiShuRenName, "
                          "P.GuiShuRenFAID, P.TiChengJinE, IsNull(FA1.TYWFA_BaseMoney,0) DingFangRenFABaseMoney, "
                          "IsNull(FA2.TYWFA_BaseMoney,0) GuiShuRenFABaseMoney "
                          "From (%1 Union All %2) P "
                          "Left Join TC_YeWuFangAn FA1 On FA1.TYWFA_ID=P.DingFangRenFAID "
                          "Left Join TC_YeWuFangAn FA2 On FA2.TYWFA_ID=P.GuiShuRenFAID")
        .arg(clerks, walkIn);
}

QString text(const QString &expression)
{
    return QStringLiteral("Convert(varchar(20),%1)").arg(expression);
}

} // namespace

QString summary(const Scope &scope)
{
    const QString rows = performance(scope);
    const QString filter = schemeCondition(scope);
    const QString x = QStringLiteral("(%1-%2)").arg(money(QStringLiteral("YeJi.TiChengJinE")),
                                                    money(QStringLiteral("YeJi.DingFangRenFABaseMoney")));
    const QString clerks =
        QStringLiteral("Select YeJi.DingFangRenID, YeJi.DingFangRenName, YeJi.DingFangRenFAID, YeJi.GuiShuRenID, YeJi.GuiShuRenName, "
                       "YeJi.GuiShuRenFAID, %1 TiChengJinE, %2 DingFangRenFABaseMoney, "
                       "IsNull(T.TYWD_ZiDingFangBFB,0) DingFangRenBFB, "
                       "Case When T.TYWD_ID Is Null then Convert(money,0) else %3*T.TYWD_ZiDingFangBFB/100 end DingFangRenBFBJinE, "
                       "IsNull(T.TYWD_DiXin,0) DingFangRenDX, "
                       "Case When T.TYWD_ID Is Null then Convert(money,0) else %3*T.TYWD_ZiDingFangBFB/100+T.TYWD_DiXin end "
                       "DingFangRenShiFaJinE "
                       "From (%4) YeJi%5 Where (YeJi.TiChengJinE>0)%6")
            .arg(money(QStringLiteral("YeJi.TiChengJinE")), money(QStringLiteral("YeJi.DingFangRenFABaseMoney")), x, rows,
                 tierJoin(QStringLiteral("T"), QStringLiteral("YeJi.DingFangRenFAID"), x), filter);
    const QString sums = QStringLiteral("Select YeJi.GuiShuRenID, YeJi.GuiShuRenFAID, %1 GuiShuRenFABaseMoney, "
                                        "Sum(%2) GuiShuRenJinE From (%3) YeJi Where (YeJi.TiChengJinE>0)%4 "
                                        "Group By YeJi.GuiShuRenID, YeJi.GuiShuRenFAID, %1")
                             .arg(money(QStringLiteral("YeJi.GuiShuRenFABaseMoney")), money(QStringLiteral("YeJi.TiChengJinE")), rows,
                                  filter);
    const QString y = QStringLiteral("(%1-%2)").arg(money(QStringLiteral("S.GuiShuRenJinE")), money(QStringLiteral("S.GuiShuRenFABaseMoney")));
    const QString groups =
        QStringLiteral("Select S.GuiShuRenID, %1 GuiShuRenJinE, %2 GuiShuRenFABaseMoney, IsNull(T.TYWD_FenZuHeJiBFB,0) GuiShuRenBFB, "
                       "Case When T.TYWD_ID Is Null then Convert(money,0) else %3*T.TYWD_FenZuHeJiBFB/100 end GuiShuRenBFBJinE, "
                       "IsNull(T.TYWD_DiXin,0) GuiShuRenDX, "
                       "Case When T.TYWD_ID Is Null then Convert(money,0) else %3*T.TYWD_FenZuHeJiBFB/100+T.TYWD_DiXin end "
                       "GuiShuRenShiFaJinE "
                       "From (%4) S%5 Where (S.GuiShuRenJinE>0)")
            .arg(money(QStringLiteral("S.GuiShuRenJinE")), money(QStringLiteral("S.GuiShuRenFABaseMoney")), y, sums,
                 tierJoin(QStringLiteral("T"), QStringLiteral("S.GuiShuRenFAID"), y));
    const QString heading =
        QStringLiteral("Case When C.GuiShuRenID In ('0','-1') then C.GuiShuRenName else Left(C.GuiShuRenName,100)+N'(分组业绩:'+%1"
                       "+N' 任务业绩:'+%2+N' 提成比例:'+%3+N' 提成额:'+%4+N' 底薪:'+%5+N' 实发金额:'+%6+')' end")
            .arg(text(money(QStringLiteral("G.GuiShuRenJinE"))), text(money(QStringLiteral("G.GuiShuRenFABaseMoney"))),
                 text(QStringLiteral("G.GuiShuRenBFB")), text(money(QStringLiteral("G.GuiShuRenBFBJinE"))),
                 text(money(QStringLiteral("G.GuiShuRenDX"))), text(money(QStringLiteral("G.GuiShuRenShiFaJinE"))));
    return QStringLiteral("Select C.DingFangRenID, C.DingFangRenName, C.DingFangRenFAID, C.GuiShuRenID, C.GuiShuRenName, "
                          "C.GuiShuRenFAID, C.TiChengJinE, C.DingFangRenFABaseMoney, C.DingFangRenBFB, C.DingFangRenBFBJinE, "
                          "C.DingFangRenDX, C.DingFangRenShiFaJinE, G.GuiShuRenJinE, G.GuiShuRenFABaseMoney, G.GuiShuRenBFB, "
                          "G.GuiShuRenBFBJinE, G.GuiShuRenDX, G.GuiShuRenShiFaJinE, %1 GuiShuTitle "
                          "From (%2) C Inner Join (%3) G On C.GuiShuRenID=G.GuiShuRenID "
                          "Order By C.GuiShuRenID, C.DingFangRenID")
        .arg(heading, clerks, groups);
}

QString clerkDetail(const Scope &scope, const QString &clerkId)
{
    return QStringLiteral("Select MT.MT_ID, MT.MT_Date, MT.R_No, MT.MT_CheckInDateTime, MT.MT_CheckOutDateTime, MT.MT_TiChengJinE, "
                          "MRC.MRC_ReserverClerk, MRC.MRC_TiChengBiLi, MT.MT_TiChengJinE*ISNULL(MRC.MRC_TiChengBiLi,0)/100 TiChengJinE "
                          "From His_Master MT Inner Join MasterReserveClerks MRC On MT.MT_ID=MRC.MRC_MT_ID "
                          "Where (MT.MT_ReserveClerkNo=%1) And (MT.MT_ReserveFlag=1) And %2")
        .arg(db::sqlQuote(clerkId), closedDays(scope, QStringLiteral("MT")));
}

QString overlappingSchemes(db::Connection &connection)
{
    const db::ResultSet rows = connection.query(QStringLiteral(
        "Select Distinct FA.TYWFA_Name From TC_YeWuDetail A Inner Join TC_YeWuDetail B On (A.TYWFA_ID=B.TYWFA_ID) "
        "And (A.TYWD_ID<B.TYWD_ID) And (A.TYWD_MinMoney<B.TYWD_MaxMoney) And (B.TYWD_MinMoney<A.TYWD_MaxMoney) "
        "Inner Join TC_YeWuFangAn FA On FA.TYWFA_ID=A.TYWFA_ID"));
    QStringList names;
    for (int row = 0; row < rows.rowCount(); ++row)
        names << rows.at(row, 0).toString();
    return names.join(QStringLiteral("、"));
}

} // namespace BusinessCommissionStatements
