#include "statistics/ReserveSumStatements.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "statistics/RoomKinds.h"
#include "pickers/StaffNames.h"
#include "statistics/ReserveBillConditions.h"

#include <QStringList>

namespace statistics {

namespace {

using controls::sqlLikePrefix;
using controls::sqlNText;
using db::sqlQuote;

const QString NotContinued = QStringLiteral("IsNull(MT.MT_ContinueConsume,0)=0");

QString creditedPost(const char *post)
{
    return QStringLiteral("GM.DA_ZhiWu=") + sqlNText(QString::fromUtf8(post));
}

// The three sums of one band: rooms (bills not continued), amount and card gift.
QString bandSums(const ReserveScope &scope, const QString &condition, const QString &band)
{
    return QStringLiteral("Sum(Case When %1 And %2 Then 1 Else 0 End) ZJ_%3_RC,"
                          "Sum(Case When %1 Then %4 Else 0 End) ZJ_%3_JE,"
                          "Sum(Case When %1 Then MT.MT_VipPayedOfZengSong Else 0 End) ZJ_%3_KZE")
        .arg(condition, NotContinued, band, scope.amount);
}

// A ticket column's count and money over the stage records whose bill meets `condition`.
QString ticketSums(const QString &condition, const QString &column)
{
    return QStringLiteral("Sum(Case When %1 Then 1 Else 0 End) TP_%2S,"
                          "Sum(Case When %1 Then GGD.GGD_TicketMoney Else 0 End) TP_%2E")
        .arg(condition, column);
}

// The ticket columns: for whom a table ticket of a bill counts (a ticket may count twice, in
// 公主 and in the column of the bill's reservation).
struct TicketColumn
{
    const char *name;
    QString condition;
};

QList<TicketColumn> ticketColumns()
{
    const QString reserved = QStringLiteral("MT.MT_ReserveFlag=1");
    return {
        {"BR", reserved + QStringLiteral(" And ") + NoCredited + QStringLiteral(" And DF.DA_YuanGongFenLei In (3,4)")},
        {"MT", reserved + QStringLiteral(" And ") + creditedPost("模特")},
        {"GG", reserved + QStringLiteral(" And ") + creditedPost("促销")},
        {"DJ", reserved + QStringLiteral(" And (DF.DA_YuanGongFenLei=1 Or ") + creditedPost("公主") + u')'},
        {"GS", reserved + QStringLiteral(" And ") + NoCredited + QStringLiteral(" And DF.DA_YuanGongFenLei In (0,5)")},
        {"SK", QStringLiteral("MT.MT_ReserveFlag=0")},
    };
}

// The department rows: every department of level 1 to 3 with its level-1 and level-2 parents
// (a department stands for its own missing lower levels).
QString departmentRows()
{
    return QStringLiteral(
        "Select B1.BM_No YJBM_No,B1.BM_Name YJBM_Name,B1.BM_OrderNo YJBM_OrderNo,"
        "B1.BM_No EJBM_No,B1.BM_Name EJBM_Name,B1.BM_OrderNo EJBM_OrderNo,B1.BM_No SJBM_No,B1.BM_Name SJBM_Name "
        "From RS_BuMen B1 Where B1.BM_DengJi=1 "
        "Union All "
        "Select B1.BM_No,B1.BM_Name,B1.BM_OrderNo,B2.BM_No,B2.BM_Name,B2.BM_OrderNo,B2.BM_No,B2.BM_Name "
        "From RS_BuMen B2 Join RS_BuMen B1 On B1.BM_No=Left(B2.BM_No,2) And B1.BM_DengJi=1 Where B2.BM_DengJi=2 "
        "Union All "
        "Select B1.BM_No,B1.BM_Name,B1.BM_OrderNo,B2.BM_No,B2.BM_Name,B2.BM_OrderNo,B3.BM_No,B3.BM_Name "
        "From RS_BuMen B3 Join RS_BuMen B1 On B1.BM_No=Left(B3.BM_No,2) And B1.BM_DengJi=1 "
        "Join RS_BuMen B2 On B2.BM_No=Left(B3.BM_No,4) And B2.BM_DengJi=2 Where B3.BM_DengJi=3");
}

const char *const Bands[] = {"ZJ", "MT", "GG", "DJ"};
const char *const Tickets[] = {"BR", "MT", "GG", "DJ", "GS", "SK"};

// "IsNull(RS.ZJ_ZJ_RC,0)+IsNull(RS.ZJ_MT_RC,0)+…": a band without bills adds 0.
QString bandTotal(const QString &measure)
{
    QStringList parts;
    for (const char *band : Bands)
        parts << QStringLiteral("IsNull(RS.ZJ_%1_%2,0)").arg(QLatin1StringView(band), measure);
    return parts.join(u'+');
}

QString ticketTotal()
{
    QStringList parts;
    for (const char *column : Tickets)
        parts << QStringLiteral("IsNull(TP.TP_%1S,0)").arg(QLatin1StringView(column));
    return parts.join(u'+');
}

// The reservation sums of one clerk number, and the ticket sums of one room leader.
QString reservationSums(const ReserveScope &scope)
{
    return QStringLiteral("Select MT.MT_ReserveClerkNo,%1,%2,%3,%4 From %5 MT Join OK_Room R On R.R_No=MT.R_No "
                          "Left Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo "
                          "Where MT.MT_ReserveFlag=1 And %6 Group By MT.MT_ReserveClerkNo")
        .arg(bandSums(scope, NoCredited, QStringLiteral("ZJ")), bandSums(scope, creditedPost("模特"), QStringLiteral("MT")),
             bandSums(scope, creditedPost("促销"), QStringLiteral("GG")), bandSums(scope, creditedPost("公主"), QStringLiteral("DJ")),
             scope.billTable(), scope.condition());
}

QString ticketedBills(const ReserveScope &scope)
{
    return QStringLiteral("From GongGuanDetail GGD Join %1 MT On MT.MT_ID=GGD.GGD_MasterID Join OK_Room R On R.R_No=MT.R_No ")
        .arg(scope.billTable());
}

QString leaderTicketSums(const ReserveScope &scope)
{
    QStringList sums;
    for (const TicketColumn &column : ticketColumns())
        sums << ticketSums(column.condition, QLatin1StringView(column.name));
    return QStringLiteral("Select MT.MT_GongGuanLeaderNo,") + sums.join(u',') + u' ' + ticketedBills(scope)
        + QStringLiteral("Left Join RS_DangAn DF On DF.DA_ID=MT.MT_ReserveClerkNo "
                         "Left Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo Where ")
        + TicketRecords + QStringLiteral(" And ") + scope.condition() + QStringLiteral(" Group By MT.MT_GongGuanLeaderNo");
}

QString zeroTickets()
{
    QStringList zeros;
    for (const char *column : Tickets)
        zeros << QStringLiteral("0 TP_%1S,0 TP_%1E").arg(QLatin1StringView(column));
    return zeros.join(u',') + QStringLiteral(",0 TP_HJS");
}

// A row of its own for bills that no department holds: the reserving clerk's own sums only.
QString ownOnlyRow(const ReserveScope &scope, const QString &code, const char *name, int order, const QString &who,
                   const QString &bills, const QString &groupBy)
{
    const QString dept = QStringLiteral("%1,%2,%3").arg(sqlQuote(code), sqlNText(QString::fromUtf8(name))).arg(order);
    const QString rooms = QStringLiteral("IsNull(Sum(Case When %1 And %2 Then 1 Else 0 End),0)").arg(NoCredited, NotContinued);
    const QString amount = QStringLiteral("IsNull(Sum(Case When %1 Then %2 Else 0 End),0)").arg(NoCredited, scope.amount);
    const QString gift = QStringLiteral("IsNull(Sum(Case When %1 Then MT.MT_VipPayedOfZengSong Else 0 End),0)").arg(NoCredited);
    return QStringLiteral("Select %1,%1,%2,%3,%4 ZJ_RC,%5 ZJ_JE,%6 ZJ_KZE,%4 ZJ_ZJ_RC,%5 ZJ_ZJ_JE,%6 ZJ_ZJ_KZE,"
                          "0 ZJ_MT_RC,0 ZJ_MT_JE,0 ZJ_MT_KZE,0 ZJ_GG_RC,0 ZJ_GG_JE,0 ZJ_GG_KZE,0 ZJ_DJ_RC,0 ZJ_DJ_JE,0 ZJ_DJ_KZE,%7 "
                          "From %8 MT Join OK_Room R On R.R_No=MT.R_No Where %9 And %10%11")
        .arg(dept, QStringLiteral("%1,%2").arg(sqlQuote(code), sqlNText(QString::fromUtf8(name))), who, rooms, amount, gift,
             zeroTickets(), scope.billTable(), bills)
        .arg(scope.condition(), groupBy);
}

// The reserving clerk's post after the name ("张三模特"), for the bill and ticket lists.
QString clerkWithPost(const QString &clerk)
{
    return QStringLiteral("IsNull(%1,'')+IsNull(GM.DA_ZhiWu,'')").arg(clerk);
}

} // namespace

QString ReserveScope::condition() const
{
    QString sql = history ? QStringLiteral("MT.MT_State='O' And MT.MT_Date>=%1 And MT.MT_Date<=%2").arg(sqlQuote(begin), sqlQuote(end))
                          : QStringLiteral("MT.MT_State In ('O','I')");
    sql += RoomKinds::condition(roomKind);
    return sql;
}

namespace ReserveSumStatements {

QString depthSql()
{
    return QStringLiteral("Select Max(BM_DengJi) BMDJ From RS_BuMen");
}

QString summary(const ReserveScope &scope, int depth)
{
    QStringList bandColumns;
    for (const char *band : Bands) {
        for (const char *measure : {"RC", "JE", "KZE"})
            bandColumns << QStringLiteral("RS.ZJ_%1_%2").arg(QLatin1StringView(band), QLatin1StringView(measure));
    }
    QStringList ticketColumns;
    for (const char *column : Tickets) {
        ticketColumns << QStringLiteral("IsNull(TP.TP_%1S,0) TP_%1S,IsNull(TP.TP_%1E,0) TP_%1E").arg(QLatin1StringView(column));
    }
    const QString staff =
        QStringLiteral("Select * From (Select BM.YJBM_No,BM.YJBM_Name,BM.YJBM_OrderNo,BM.EJBM_No,BM.EJBM_Name,BM.EJBM_OrderNo,"
                       "BM.SJBM_No,BM.SJBM_Name,DA.DA_ID,%1 DingFangRen,%2 ZJ_RC,%3 ZJ_JE,%4 ZJ_KZE,%5,%6,%7 TP_HJS "
                       "From RS_DangAn DA Join (%8) BM On BM.SJBM_No=DA.DA_BuMenBianHao "
                       "Left Join (%9) RS On RS.MT_ReserveClerkNo=DA.DA_ID Left Join (%10) TP On TP.MT_GongGuanLeaderNo=DA.DA_ID) S "
                       "Where Not (S.ZJ_RC=0 And S.ZJ_JE=0 And S.ZJ_KZE=0 And S.TP_HJS=0)")
            .arg(pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID")), bandTotal(QStringLiteral("RC")),
                 bandTotal(QStringLiteral("JE")), bandTotal(QStringLiteral("KZE")), bandColumns.join(u','), ticketColumns.join(u','),
                 ticketTotal(), departmentRows(), reservationSums(scope), leaderTicketSums(scope));
    const QString temporary = ownOnlyRow(scope, QStringLiteral("AA"), "临时订房", 10000,
                                         QStringLiteral("MT.MT_ReserveClerkNo DA_ID,MT.MT_ReserveClerk DingFangRen"),
                                         QStringLiteral("MT.MT_ReserveFlag=1 And IsNull(MT.MT_ReserveClerkNo,'')=''"),
                                         QStringLiteral(" Group By MT.MT_ReserveClerkNo,MT.MT_ReserveClerk"));
    const QString walkIns = ownOnlyRow(scope, QStringLiteral("BB"), "散客", 20000,
                                       QStringLiteral("'' DA_ID,") + sqlNText(QStringLiteral("散客")) + QStringLiteral(" DingFangRen"),
                                       QStringLiteral("MT.MT_ReserveFlag=0"), QString());
    QString order = QStringLiteral("YJBM_Name");
    if (depth > 1)
        order += QStringLiteral(",EJBM_Name");
    if (depth > 2)
        order += QStringLiteral(",SJBM_Name");
    return QStringLiteral("Select * From (%1 Union All %2 Union All %3) U Order By %4,YJBM_OrderNo,EJBM_OrderNo")
        .arg(staff, temporary, walkIns, order);
}

namespace {

// A department code at a level: equal when it is a whole code of that level's length, else the
// code and everything under it.
QString departmentMatch(const QString &column, const QString &code, int wholeBelow)
{
    if (code.size() < wholeBelow)
        return QStringLiteral("(%1=%2)").arg(column, sqlQuote(code));
    return QStringLiteral("(%1 Like %2)").arg(column, sqlLikePrefix(code));
}

} // namespace

QString billCondition(const ReserveSumRow &row, Click click)
{
    if (row.topNo == QLatin1StringView("BB"))
        return {}; // the walk-in row stands for every walk-in bill, at any level
    if (click.person) {
        if (row.topNo == QLatin1StringView("AA"))
            return QStringLiteral("(DA_BuMenBianHao='AA' And IsNull(MT_ReserveClerk,'')=%1)").arg(sqlNText(row.name));
        return QStringLiteral("(MT_ReserveClerkNo=%1)").arg(sqlQuote(row.staffId));
    }
    switch (click.level) {
    case 0: return QStringLiteral("(DA_BuMenBianHao Like %1)").arg(sqlLikePrefix(row.topNo));
    case 1: return departmentMatch(QStringLiteral("DA_BuMenBianHao"), row.secondNo, 3);
    default: return departmentMatch(QStringLiteral("DA_BuMenBianHao"), row.thirdNo, 5);
    }
}

QString ticketCondition(const ReserveSumRow &row, Click click)
{
    if (click.person)
        return QStringLiteral("(MT_GongGuanLeaderNo=%1)").arg(sqlQuote(row.staffId));
    const QString code = click.level == 0 ? row.topNo : click.level == 1 ? row.secondNo : row.thirdNo;
    return QStringLiteral("(DA_BuMenBianHao Like %1)").arg(sqlLikePrefix(code));
}

QString detailCondition(ReserveDetail detail)
{
    switch (detail) {
    case ReserveDetail::All: return {};
    case ReserveDetail::Own: return QStringLiteral("(IsNull(MT_RewardClerkNo,'')='')");
    case ReserveDetail::Model: return QStringLiteral("(DA_ZhiWu=N'模特')");
    case ReserveDetail::Promoter: return QStringLiteral("(DA_ZhiWu=N'促销')");
    case ReserveDetail::Waitress: return QStringLiteral("(DA_ZhiWu=N'公主')");
    }
    return {};
}

QString bills(const ReserveScope &scope, const ReserveSumRow &row, Click click, ReserveDetail detail)
{
    const bool walkIns = row.topNo == QLatin1StringView("BB");
    const QString department = walkIns ? QStringLiteral("'BB'")
                                       : QStringLiteral("Case When IsNull(MT.MT_ReserveClerkNo,'')='' Then 'AA' Else DF.DA_BuMenBianHao End");
    const QString clerk = walkIns ? sqlNText(QStringLiteral("散客")) : clerkWithPost(QStringLiteral("MT.MT_ReserveClerk"));
    const QString inner =
        QStringLiteral("Select %1 DA_BuMenBianHao,MT.MT_ID,MT.MT_ReserveClerkNo,IsNull(MT.MT_ReserveClerk,'') MT_ReserveClerk,"
                       "%2 ReserveClerk,MT.MT_Date,Convert(Varchar(5),MT.MT_Date,110) RiQi,"
                       "MT.R_No+Case When MT.MT_ContinueConsume=1 Then '*' Else '' End RoomNo,"
                       "Case When GM.DA_ID Is Null Then '' Else IsNull(GM.DA_YuanGongBianHao,'')+'/'+IsNull(GM.DA_XingMing,'') End GGMTName,"
                       "MT.MT_RewardClerkNo,GM.DA_ZhiWu,Case When %3 Then 1 Else 0 End RC,%4 TiChengJinE,"
                       "MT.MT_VipPayedOfZengSong,R.R_OrderNum,%8 ClerkGroup "
                       "From %5 MT Join OK_Room R On R.R_No=MT.R_No Left Join RS_DangAn DF On DF.DA_ID=MT.MT_ReserveClerkNo "
                       "Left Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo Where MT.MT_ReserveFlag=%6 And %7")
            .arg(department, clerk, NotContinued, scope.amount, scope.billTable(), walkIns ? QStringLiteral("0") : QStringLiteral("1"),
                 scope.condition(), pickers::distinguishedName(QStringLiteral("IsNull(MT.MT_ReserveClerk,'')"), QStringLiteral("MT.MT_ReserveClerkNo")));
    QStringList conditions;
    const QString byRow = billCondition(row, click);
    if (!byRow.isEmpty())
        conditions << byRow;
    const QString byDetail = detailCondition(detail);
    if (!byDetail.isEmpty())
        conditions << byDetail;
    QString sql = QStringLiteral("Select * from (") + inner + QStringLiteral(") DT");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" Where ") + conditions.join(QStringLiteral(" And "));
    return sql + QStringLiteral(" Order By MT_ReserveClerkNo,MT_Date,R_OrderNum");
}

QString tickets(const ReserveScope &scope, const ReserveSumRow &row, Click click)
{
    QStringList counts;
    for (const TicketColumn &column : ticketColumns())
        counts << QStringLiteral("Sum(Case When %1 Then 1 Else 0 End) TP_%2_C").arg(column.condition, QLatin1StringView(column.name));
    const QString inner =
        QStringLiteral("Select LD.DA_BuMenBianHao,Case When MT.MT_ReserveFlag=0 Then %1 Else %2 End ReseveClerk,"
                       "MT.MT_Date,Convert(Varchar(5),MT.MT_Date,110) RiQi,MT.MT_GongGuanLeaderNo,MT.MT_GongGuanLeaderName,MT.MT_RewardClerk,"
                       "MT.R_No,MT.MT_ID,%3 %4Join RS_DangAn LD On LD.DA_ID=MT.MT_GongGuanLeaderNo "
                       "Left Join RS_DangAn DF On DF.DA_ID=MT.MT_ReserveClerkNo Left Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo "
                       "Where %5 And %6 Group By LD.DA_BuMenBianHao,MT.MT_ReserveFlag,MT.MT_ReserveClerk,GM.DA_ZhiWu,MT.MT_Date,"
                       "MT.MT_GongGuanLeaderNo,MT.MT_GongGuanLeaderName,MT.MT_RewardClerk,MT.R_No,MT.MT_ID")
            .arg(sqlNText(QStringLiteral("客订")), clerkWithPost(QStringLiteral("MT.MT_ReserveClerk")), counts.join(u','),
                 ticketedBills(scope), TicketRecords, scope.condition());
    return QStringLiteral("Select * from (") + inner + QStringLiteral(") LD Where ") + ticketCondition(row, click)
        + QStringLiteral(" Order By MT_GongGuanLeaderNo,MT_Date");
}

} // namespace ReserveSumStatements

} // namespace statistics
