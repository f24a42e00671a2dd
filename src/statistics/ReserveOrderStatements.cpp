#include "statistics/ReserveOrderStatements.h"

#include "db/SqlQuote.h"
#include "pickers/StaffNames.h"
#include "statistics/ReserveBillConditions.h"

#include <QStringList>

namespace statistics::ReserveOrderStatements {

namespace {

QString ranked(const QString &rows)
{
    return QStringLiteral("Select YJ.*,Case When RC=0 then 0 else Round(JE/RC,0) end PJ from (") + rows
        + QStringLiteral(") YJ Where JE>0 Order By JE DESC");
}

QString billsJoined()
{
    return QStringLiteral("From His_Master MT Join OK_Room R On R.R_No=MT.R_No ");
}

QString scope(const Range &range)
{
    return QStringLiteral("MT.MT_State='O' And MT.MT_ReserveFlag=1 And MT.MT_Date>=%1 And MT.MT_Date<=%2")
        .arg(db::sqlQuote(range.begin), db::sqlQuote(range.end));
}

// The split parts: the credited person's post empty or missing (本人), "模特", "公关", class 1.
struct Part
{
    const char *name;
    QString condition;
};

QList<Part> parts()
{
    return {{"BR", QStringLiteral("IsNull(GM.DA_ZhiWu,'')=''")},
            {"MT", QStringLiteral("GM.DA_ZhiWu=N'模特'")},
            {"GG", QStringLiteral("GM.DA_ZhiWu=N'公关'")},
            {"DJ", QStringLiteral("GM.DA_YuanGongFenLei=1")}};
}

const char *const Measures[] = {"BR_RC", "BR_JE", "MT_RC", "MT_JE", "GG_RC", "GG_JE", "DJ_RC", "DJ_JE", "RC", "JE"};

// The split sums of the bills whose reserving clerk (DA) meets `clerks`, one row per `key`.
QString splitSums(const Range &range, const QString &clerks, const QString &key)
{
    QStringList sums;
    for (const Part &part : parts()) {
        sums << QStringLiteral("Sum(Case When %1 And %2 Then 1 Else 0 End) %3_RC").arg(part.condition, CountedRoom, QLatin1StringView(part.name))
             << QStringLiteral("Sum(Case When %1 Then %2 Else 0 End) %3_JE").arg(part.condition, range.amount, QLatin1StringView(part.name));
    }
    sums << QStringLiteral("Sum(Case When %1 Then 1 Else 0 End) RC").arg(CountedRoom)
         << QStringLiteral("Sum(%1) JE").arg(range.amount);
    return QStringLiteral("Select %1 GroupID,%2 %3Join RS_DangAn DA On DA.DA_ID=MT.MT_ReserveClerkNo "
                          "Left Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo Where %4 And %5 Group By %1")
        .arg(key, sums.join(u','), billsJoined(), scope(range), clerks);
}

// Split rows of one staff class, one per reserving clerk.
QString splitRows(const Range &range, int staffClass)
{
    QStringList columns;
    for (const char *measure : Measures)
        columns << QStringLiteral("S.") + QLatin1StringView(measure);
    return QStringLiteral("Select P.DA_ID,%1 DA_XingMing,%2 From (%3) S Join RS_DangAn P On P.DA_ID=S.GroupID")
        .arg(pickers::distinguishedName(QStringLiteral("P.DA_XingMing"), QStringLiteral("P.DA_ID")), columns.join(u','),
             splitSums(range, QStringLiteral("DA.DA_YuanGongFenLei=%1").arg(staffClass), QStringLiteral("DA.DA_ID")));
}

} // namespace

QString directors(const Range &range, bool withManagers)
{
    if (!withManagers)
        return ranked(splitRows(range, 4));
    QStringList columns;
    for (const char *measure : Measures)
        columns << QStringLiteral("IsNull(O.%1,0)+IsNull(M.%1,0) %1").arg(QLatin1StringView(measure));
    return ranked(QStringLiteral("Select ZJ.DA_ID,%1 DA_XingMing,%2 From RS_DangAn ZJ Left Join (%3) O On O.GroupID=ZJ.DA_ID "
                                 "Left Join (%4) M On M.GroupID=ZJ.DA_ID Where ZJ.DA_YuanGongFenLei=4")
                      .arg(pickers::distinguishedName(QStringLiteral("ZJ.DA_XingMing"), QStringLiteral("ZJ.DA_ID")), columns.join(u','),
                           splitSums(range, QStringLiteral("DA.DA_YuanGongFenLei=4"), QStringLiteral("DA.DA_ID")),
                           splitSums(range, QStringLiteral("DA.DA_YuanGongFenLei=3"), QStringLiteral("DA.DA_YeJiGuiShuRenDangAnID"))));
}

QString managers(const Range &range)
{
    return ranked(splitRows(range, 3));
}

QString models(const Range &range, HostessPost post)
{
    QString condition = QStringLiteral("GM.DA_YuanGongFenLei=2");
    if (post == HostessPost::Model)
        condition += QStringLiteral(" And GM.DA_ZhiWu=N'模特'");
    else if (post == HostessPost::PublicRelations)
        condition += QStringLiteral(" And GM.DA_ZhiWu=N'公关'");
    return ranked(QStringLiteral("Select GM.DA_ID,IsNull(GM.DA_YuanGongBianHao,'')+'/'+IsNull(GM.DA_XingMing,'') DA_XingMing,"
                                 "GM.DA_ZhiWu,Sum(%1) JE,Sum(Case When %2 Then 1 Else 0 End) RC %3"
                                 "Join RS_DangAn GM On GM.DA_ID=MT.MT_RewardClerkNo Where %4 And %5 "
                                 "Group By GM.DA_ID,GM.DA_YuanGongBianHao,GM.DA_XingMing,GM.DA_ZhiWu")
                      .arg(range.amount, CountedRoom, billsJoined(), scope(range), condition));
}

QString others(const Range &range, OtherClass staffClass)
{
    const int code = staffClass == OtherClass::Dj ? 1 : staffClass == OtherClass::Company ? 0 : 5;
    return ranked(QStringLiteral("Select DA.DA_ID,%1 DA_XingMing,Sum(%2) JE,Sum(Case When %3 Then 1 Else 0 End) RC %4"
                                 "Join RS_DangAn DA On DA.DA_ID=MT.MT_ReserveClerkNo Where %5 And DA.DA_YuanGongFenLei=%6 "
                                 "Group By DA.DA_ID,DA.DA_XingMing")
                      .arg(pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID")), range.amount, CountedRoom,
                           billsJoined(), scope(range))
                      .arg(code));
}

} // namespace statistics::ReserveOrderStatements
