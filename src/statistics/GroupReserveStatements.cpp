#include "statistics/GroupReserveStatements.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"
#include "statistics/ReserveBillConditions.h"

#include <QStringList>

namespace statistics::GroupReserveStatements {

namespace {

using controls::sqlNText;
using db::sqlQuote;

QString billRoomsFrom(const Scope &scope)
{
    return QStringLiteral("From %1 MT Join OK_Room R On R.R_No=MT.R_No ").arg(scope.bills.billTable());
}

QString sums(const Scope &scope)
{
    return QStringLiteral("Sum(Case When %1 Then 1 Else 0 End) RC,Sum(%2) JE").arg(CountedRoom, scope.bills.amount);
}

const QString NoTickets = QStringLiteral("0 TP_1C,0 TP_1E,0 TP_2C,0 TP_2E,0 TP_C,0 TP_E");

// One fixed row of a group: the sums over the reserved bills whose reserving clerk (DA) meets
// `condition`, or over the walk-ins; empty cells when nothing matches.
QString fixedRow(const Scope &scope, int fenLei, const char *name, const char *code, const QString &condition, bool walkIns = false)
{
    const QString caption = QString::number(fenLei) + QString::fromUtf8(name);
    const QString clerk = walkIns ? QString() : QStringLiteral("Join RS_DangAn DA On DA.DA_ID=MT.MT_ReserveClerkNo ");
    return QStringLiteral("Select %1 FenLei,%2 FenLeiName,%3 BM_No,%4 BM_Name,%5,%6 %7%8Where MT.MT_ReserveFlag=%9 And %10 And %11")
        .arg(QString::number(fenLei), sqlNText(caption), sqlQuote(QString::fromLatin1(code)), sqlNText(QString::fromUtf8(name)),
             sums(scope), NoTickets, billRoomsFrom(scope), clerk, walkIns ? QStringLiteral("0") : QStringLiteral("1"))
        .arg(scope.condition(), condition);
}

QString planOf(const Scope &scope, const QString &person)
{
    return scope.planId.isEmpty() ? QString() : QStringLiteral(" And %1.GGTMP_ID=%2").arg(person, scope.planId);
}

// Groups 3 and 4: every department holding a class-2 member of the post, with the bills credited
// to its members and their table tickets.
QString hostessDepartments(const Scope &scope, int fenLei, const char *name, const char *post)
{
    const QString postText = sqlNText(QString::fromUtf8(post));
    const QString credited =
        QStringLiteral("Select GM.DA_BuMenBianHao,%1 %2Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo "
                       "Where MT.MT_ReserveFlag=1 And GM.DA_ZhiWu=%3 And %4%5 Group By GM.DA_BuMenBianHao")
            .arg(sums(scope), billRoomsFrom(scope), postText, scope.condition(), planOf(scope, QStringLiteral("GM")));
    const QString tickets =
        QStringLiteral("Select HS.DA_BuMenBianHao,"
                       "Sum(Case When GGD.GGD_Times=1 And GGD.GGD_TicketMoney>0 Then 1 Else 0 End) TP_1C,"
                       "Sum(Case When GGD.GGD_Times=1 Then GGD.GGD_TicketMoney Else 0 End) TP_1E,"
                       "Sum(Case When GGD.GGD_Times>1 And GGD.GGD_TicketMoney>0 Then 1 Else 0 End) TP_2C,"
                       "Sum(Case When GGD.GGD_Times>1 Then GGD.GGD_TicketMoney Else 0 End) TP_2E,"
                       "Sum(Case When GGD.GGD_TicketMoney>0 Then 1 Else 0 End) TP_C,Sum(GGD.GGD_TicketMoney) TP_E "
                       "From GongGuanDetail GGD Join %1 MT On MT.MT_ID=GGD.GGD_MasterID Join OK_Room R On R.R_No=MT.R_No "
                       "Join RS_DangAn HS On HS.DA_ID=GGD.GGD_DangAnID Where %2 And HS.DA_ZhiWu=%3 And %4%5 Group By HS.DA_BuMenBianHao")
            .arg(scope.bills.billTable(), TicketRecords, postText, scope.condition(), planOf(scope, QStringLiteral("HS")));
    const QString caption = QString::number(fenLei) + QString::fromUtf8(name);
    return QStringLiteral("Select %1 FenLei,%2 FenLeiName,BM.BM_No,BM.BM_Name,IsNull(B.RC,0) RC,IsNull(B.JE,0) JE,"
                          "IsNull(T.TP_1C,0) TP_1C,IsNull(T.TP_1E,0) TP_1E,IsNull(T.TP_2C,0) TP_2C,IsNull(T.TP_2E,0) TP_2E,"
                          "IsNull(T.TP_C,0) TP_C,IsNull(T.TP_E,0) TP_E From RS_BuMen BM "
                          "Left Join (%3) B On B.DA_BuMenBianHao=BM.BM_No Left Join (%4) T On T.DA_BuMenBianHao=BM.BM_No "
                          "Where Exists (Select 1 From RS_DangAn D Where D.DA_BuMenBianHao=BM.BM_No And D.DA_YuanGongFenLei=2 "
                          "And D.DA_ZhiWu=%5)")
        .arg(QString::number(fenLei), sqlNText(caption), credited, tickets, postText);
}

// The name of a model or public-relations hostess in the lists: code and name (history) or name
// and stage name (current day, with the staff number when the name is borne twice); a missing
// part stays empty instead of emptying the whole.
QString hostessName(const Scope &scope, const QString &person)
{
    if (scope.bills.history)
        return QStringLiteral("IsNull(%1.DA_YuanGongBianHao,'')+'/'+IsNull(%1.DA_XingMing,'')").arg(person);
    return pickers::distinguishedName(QStringLiteral("IsNull(%1.DA_XingMing,'')+'/'+IsNull(%1.DA_YiMing,'')").arg(person),
                             person + QStringLiteral(".DA_XingMing"), person + QStringLiteral(".DA_ID"));
}

QString amountColumn(const Scope &scope)
{
    return scope.bills.history ? QStringLiteral("JinE") : QStringLiteral("TiChengJinE");
}

QString billColumns(const Scope &scope)
{
    return QStringLiteral("MT.MT_Date,Convert(Varchar(5),MT.MT_Date,110) RiQi,R.R_OrderNum,Case When %1 Then 1 Else 0 End RC,%2 %3,"
                          "MT.R_No+Case When MT.MT_ContinueConsume=1 Then '*' Else '' End RoomNo")
        .arg(CountedRoom, scope.bills.amount, amountColumn(scope));
}

QString creditedPart(const Scope &scope, int fenLei, const char *post)
{
    return QStringLiteral("Select %1 FenLei,GM.DA_BuMenBianHao,GM.GGTMP_ID,MT.MT_RewardClerkNo ReserveClerkNo,%2 ReserveClerk,%3 "
                          "%4Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo Where MT.MT_ReserveFlag=1 And R.R_CountSales=1 "
                          "And GM.DA_ZhiWu=%5 And %6")
        .arg(QString::number(fenLei), hostessName(scope, QStringLiteral("GM")), billColumns(scope), billRoomsFrom(scope),
             sqlNText(QString::fromUtf8(post)), scope.condition());
}

} // namespace

QString Scope::condition() const
{
    QString sql = bills.history ? bills.condition() : QStringLiteral("MT.MT_State In ('I','S','L','O')");
    return sql;
}

QString summary(const Scope &scope)
{
    const QStringList parts{
        fixedRow(scope, 0, "DJ部", "00", QStringLiteral("DA.DA_YuanGongFenLei=1")),
        fixedRow(scope, 1, "公司总监", "01", QStringLiteral("DA.DA_YuanGongFenLei=4 And ") + NoCredited),
        fixedRow(scope, 2, "业务经理", "02", QStringLiteral("DA.DA_YuanGongFenLei=3 And ") + NoCredited),
        hostessDepartments(scope, 3, "模特部", "模特"),
        hostessDepartments(scope, 4, "公关部", "公关"),
        fixedRow(scope, 5, "公司", "03", QStringLiteral("DA.DA_YuanGongFenLei=0")),
        QStringLiteral("Select 6 FenLei,%1 FenLeiName,Convert(varchar(20),DA.DA_ID) BM_No,%6 BM_Name,%2,%3 %4"
                       "Join RS_DangAn DA On DA.DA_ID=MT.MT_ReserveClerkNo Where MT.MT_ReserveFlag=1 And DA.DA_YuanGongFenLei=5 "
                       "And %5 Group By DA.DA_ID,DA.DA_XingMing")
            .arg(sqlNText(QStringLiteral("6其他")), sums(scope), NoTickets, billRoomsFrom(scope), scope.condition(),
                 pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID"))),
        fixedRow(scope, 7, "散客", "04", QStringLiteral("1=1"), true),
    };
    return QStringLiteral("Select * from (") + parts.join(QStringLiteral(" Union All ")) + QStringLiteral(") FZYJ Order By FenLei,BM_Name");
}

QString bills(const Scope &scope, int fenLei, const QString &department, int level)
{
    const QString staff =
        QStringLiteral("Select Case DA.DA_YuanGongFenLei When 1 Then 0 When 4 Then 1 When 3 Then 2 When 0 Then 5 When 5 Then 6 End FenLei,"
                       "DA.DA_BuMenBianHao,DA.GGTMP_ID,MT.MT_ReserveClerkNo ReserveClerkNo,%5 ReserveClerk,%1 "
                       "%2Join RS_DangAn DA On DA.DA_ID=MT.MT_ReserveClerkNo Where MT.MT_ReserveFlag=1 And %3 And %4")
            .arg(billColumns(scope), billRoomsFrom(scope), NoCredited, scope.condition(),
                 pickers::distinguishedName(QStringLiteral("MT.MT_ReserveClerk"), QStringLiteral("MT.MT_ReserveClerkNo")));
    const QString walkIns =
        QStringLiteral("Select 7 FenLei,'' DA_BuMenBianHao,Null GGTMP_ID,'' ReserveClerkNo,'' ReserveClerk,%1 %2"
                       "Where MT.MT_ReserveFlag=0 And R.R_CountSales=1 And %3")
            .arg(billColumns(scope), billRoomsFrom(scope), scope.condition());
    const QStringList parts{staff, creditedPart(scope, 3, "模特"), creditedPart(scope, 4, "公关"), walkIns};
    QString condition = QStringLiteral("(FenLei=%1)").arg(fenLei);
    if (level == 1 && (fenLei == 3 || fenLei == 4)) {
        condition = QStringLiteral("(FenLei=%1 And DA_BuMenBianHao=%2)").arg(QString::number(fenLei), sqlQuote(department));
        if (!scope.planId.isEmpty())
            condition += QStringLiteral(" And (GGTMP_ID=%1)").arg(scope.planId);
    }
    return QStringLiteral("Select * from (") + parts.join(QStringLiteral(" Union All ")) + QStringLiteral(") DT Where ") + condition
        + QStringLiteral(" Order By FenLei,Da_BuMenBianHao,ReserveClerkNo,MT_Date,R_OrderNum");
}

// Each hostess's records together and in date order: the list groups them by hostess, and so
// does its printout, which starts a group wherever the name changes.
QString tickets(const Scope &scope)
{
    QString bills = scope.bills.history ? scope.condition() + QStringLiteral(" And GGD.GGD_TheDate>=%1 And GGD.GGD_TheDate<=%2")
                                                                  .arg(sqlQuote(scope.bills.begin), sqlQuote(scope.bills.end))
                                        : QStringLiteral("1=1"); // the current day's bills in any state
    return QStringLiteral("Select Case HS.DA_ZhiWu When N'模特' Then 3 When N'公关' Then 4 End FenLei,HS.Da_BuMenBianHao,BM.BM_Name,"
                          "MT.R_No,R.R_OrderNum,MT.MT_Date,Convert(Varchar(5),MT.MT_Date,110) RiQi,MT.MT_GongGuanLeaderName,%1 GGMTName,"
                          "Case When GGD.GGD_Times=1 And GGD.GGD_TicketMoney>0 Then 1 Else 0 End TP_1_C,"
                          "Case When GGD.GGD_Times=1 Then GGD.GGD_TicketMoney Else 0 End TP_1_E,"
                          "Case When GGD.GGD_Times>1 And GGD.GGD_TicketMoney>0 Then 1 Else 0 End TP_2_C,"
                          "Case When GGD.GGD_Times>1 Then GGD.GGD_TicketMoney Else 0 End TP_2_E,"
                          "Case When GGD.GGD_TicketMoney>0 Then 1 Else 0 End TP_C,GGD.GGD_TicketMoney TP_E "
                          "From GongGuanDetail GGD Join %2 MT On MT.MT_ID=GGD.GGD_MasterID Join OK_Room R On R.R_No=MT.R_No "
                          "Join RS_DangAn HS On HS.DA_ID=GGD.GGD_DangAnID Join RS_BuMen BM On BM.BM_No=HS.DA_BuMenBianHao "
                          "Where %3 And %4 Order By FenLei,Da_BuMenBianHao,GGMTName,MT_Date,R_OrderNum")
        .arg(hostessName(scope, QStringLiteral("HS")), scope.bills.billTable(), TicketRecords, bills);
}

} // namespace statistics::GroupReserveStatements
