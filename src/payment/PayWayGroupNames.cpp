#include "payment/PayWayGroupNames.h"

#include "bills/BillCodes.h"
#include "db/Command.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <cmath>

GroupPayWay ComposeGroupPayWay(const QList<GroupPayWaySum> &sums, bool immediateGroup)
{
    GroupPayWay result;
    for (qsizetype i = 0; i < sums.size(); ++i) {
        const GroupPayWaySum &sum = sums.at(i);
        QString name = sum.name;
        if (immediateGroup && sum.payNo.trimmed() == PayWayNo::MemberCard && sum.giftMoney != 0)
            name += QStringLiteral("(卡赠)");
        if (!result.payWayName.isEmpty())
            result.payWayName += u';';
        result.payWayName += name;
        if (i == 0 || sum.commissionRate == 0)
            result.payWayNo = sum.payNo;
    }
    return result;
}

GroupPayWay UpdateGroupPayWay(db::Connection &connection, const QString &masterId, int groupKind, qint64 groupId)
{
    const bool immediate = groupKind == 0;
    const QString id = QString::number(groupId);
    db::Dataset sums(&connection);
    if (immediate)
        sums.open(QStringLiteral("Select F.FD_No,PW.PW_Name,PW.PW_TiChengLv,Sum(F_Price) PayMoney,Sum(F_VIPPayedOfZengSong) KaZeng "
                                 " From His_Folio F, PayWay PW  Where (PW.PW_No=F.FD_No)  And (F_ImmediaPayID=")
                  + id + QStringLiteral(") Group By F.FD_No,PW.PW_Name,PW.PW_TiChengLv Having Sum(F_Price) <>0"));
    else
        sums.open(QStringLiteral("Select F.FD_No,PW.PW_Name,PW.PW_JiTiCheng,Sum(F_Price)  From His_Folio F, PayWay PW "
                                 " Where (PW.PW_No=F.FD_No)  And (F_SettleID=")
                  + id + QStringLiteral(") Group By F.FD_No,PW.PW_Name,PW.PW_JiTiCheng Having Sum(F_Price) <>0"));
    QList<GroupPayWaySum> ways;
    for (sums.first(); !sums.eof(); sums.next()) {
        GroupPayWaySum way;
        way.payNo = sums.field(0).asString().trimmed();
        way.name = sums.field(1).asString().trimmed();
        // The rate is read as a whole number: a rate below one half counts as none.
        way.commissionRate = int(std::nearbyint(sums.field(2).asFloat()));
        if (immediate)
            way.giftMoney = sums.fieldByName(QStringLiteral("KaZeng")).asFloat();
        ways.append(way);
    }
    const GroupPayWay payWay = ComposeGroupPayWay(ways, immediate);

    db::Command command(&connection);
    command.setCommandText(QStringLiteral("Update His_Folio set F_PayWayNo=") + db::sqlQuote(payWay.payWayNo)
                           + QStringLiteral(",F_PayWayName=") + db::sqlQuote(payWay.payWayName) + QStringLiteral(" Where (MT_ID=")
                           + db::sqlQuote(masterId) + (immediate ? QStringLiteral(" ) And (F_ImmediaPayID=") : QStringLiteral(" ) And (F_SettleID="))
                           + id + QLatin1Char(')'));
    command.execute();
    return payWay;
}
