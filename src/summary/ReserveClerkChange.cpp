#include "summary/ReserveClerkChange.h"

#include "core/TSysset.h"
#include "db/Command.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "db/TransactionScope.h"

#include <QStringList>

namespace {

QVariant textOrNull(const QString &number, const QString &text)
{
    return number.isEmpty() ? QVariant() : QVariant(text);
}

int countOf(db::Connection &connection, const QString &sql, const QString &field)
{
    db::Dataset query(&connection);
    query.open(sql);
    return query.isEmpty() ? 0 : query.fieldByName(field).asInteger();
}

} // namespace

bool ReserveClerkChange::save(const ReserveClerkChoice &choice)
{
    const QString table = choice.isHistory ? QStringLiteral("His_Master") : QStringLiteral("Master");
    const QString billId = db::sqlQuote(choice.billId);
    db::Connection &connection = m_sysset.acOkSys;
    db::TransactionScope transaction(connection);

    db::Dataset bill(&connection);
    bill.open(QStringLiteral("Select MT_ID,IID,MT_MultiReserveRateMode From %1 Where MT_ID=").arg(table) + billId);
    if (bill.isEmpty())
        return false;
    const QVariant iid = bill.fieldByName(QStringLiteral("IID")).value();
    const int rateMode = bill.fieldByName(QStringLiteral("MT_MultiReserveRateMode")).asInteger();

    writeBillRow(table, choice, billId);
    writeMainSalesmanRow(choice, billId, iid);
    const QString names = shareOut(billId, rateMode);

    db::Command &command = m_sysset.acCmd;
    command.clearParameters();
    command.setCommandText(QStringLiteral("Update %1 Set MT_ReserveClerks=:MT_ReserveClerks Where (MT_ID=").arg(table) + billId + u')');
    command.setParameter(QStringLiteral("MT_ReserveClerks"), names);
    command.execute();
    command.clearParameters();
    transaction.commit();
    return true;
}

void ReserveClerkChange::writeBillRow(const QString &table, const ReserveClerkChoice &choice, const QString &billId)
{
    db::Command &command = m_sysset.acCmd;
    command.clearParameters();
    command.setCommandText(QStringLiteral("Update %1 Set MT_ReserveClerkNo=:MT_ReserveClerkNo,MT_ReserveClerk=:MT_ReserveClerk,"
                                          "MT_ReserveClerkGroup=:MT_ReserveClerkGroup,MT_RewardClerkNo=:MT_RewardClerkNo,"
                                          "MT_RewardClerk=:MT_RewardClerk,MT_GongGuanLeaderNo=:MT_GongGuanLeaderNo,"
                                          "MT_GongGuanLeaderName=:MT_GongGuanLeaderName,MT_ReserveFlag=:MT_ReserveFlag Where MT_ID=")
                               .arg(table)
                           + billId);
    command.setParameter(QStringLiteral("MT_ReserveClerkNo"), choice.salesmanNo);
    command.setParameter(QStringLiteral("MT_ReserveClerk"), choice.salesmanName);
    command.setParameter(QStringLiteral("MT_ReserveClerkGroup"), choice.salesmanGroup);
    command.setParameter(QStringLiteral("MT_RewardClerkNo"), textOrNull(choice.rewardNo, choice.rewardNo));
    command.setParameter(QStringLiteral("MT_RewardClerk"), textOrNull(choice.rewardNo, choice.rewardName));
    command.setParameter(QStringLiteral("MT_GongGuanLeaderNo"), textOrNull(choice.leaderNo, choice.leaderNo));
    command.setParameter(QStringLiteral("MT_GongGuanLeaderName"), textOrNull(choice.leaderNo, choice.leaderName));
    command.setParameter(QStringLiteral("MT_ReserveFlag"), choice.reserved ? 1 : 0);
    command.execute();
    command.clearParameters();
}

void ReserveClerkChange::writeMainSalesmanRow(const ReserveClerkChoice &choice, const QString &billId, const QVariant &iid)
{
    db::Connection &connection = m_sysset.acOkSys;
    const bool hasMainRow = countOf(connection,
                                    QStringLiteral("Select Count(*) HasRec From MasterReserveClerks  Where (MRC_MasterFlag=1) And (MRC_MT_ID=")
                                        + billId + u')',
                                    QStringLiteral("HasRec"))
                            != 0;
    const QDateTime now = GetServerDateTime();
    db::Command &command = m_sysset.acCmd;
    command.clearParameters();
    if (hasMainRow) {
        command.setCommandText(QStringLiteral("Update MasterReserveClerks Set MRC_ReserverClerkNo=:MRC_ReserverClerkNo,"
                                              "MRC_ReserverClerk=:MRC_ReserverClerk,MRC_BuMenName=:MRC_BuMenName, "
                                              "MRC_ModifyClerk=:MRC_ModifyClerk,MRC_ModifyDateTime=:MRC_ModifyDateTime Where (MRC_MT_ID=")
                               + billId + QStringLiteral(") And (MRC_MasterFlag=1)"));
        command.setParameter(QStringLiteral("MRC_ModifyClerk"), choice.operatorName);
        command.setParameter(QStringLiteral("MRC_ModifyDateTime"), now);
    } else {
        command.setCommandText(QStringLiteral("Insert Into MasterReserveClerks  (MRC_MT_ID,MRC_ReserverClerkNo,MRC_ReserverClerk,"
                                              "MRC_BuMenName,MRC_MasterFlag,MRC_TiChengBiLi,MRC_AddClerk,MRC_AddDateTime,MRC_MT_IID)"
                                              " Values (:MRC_MT_ID,:MRC_ReserverClerkNo,:MRC_ReserverClerk,:MRC_BuMenName,"
                                              ":MRC_MasterFlag,:MRC_TiChengBiLi,:MRC_AddClerk,:MRC_AddDateTime,:MRC_MT_IID)"));
        command.setParameter(QStringLiteral("MRC_MT_ID"), choice.billId);
        command.setParameter(QStringLiteral("MRC_MasterFlag"), 1);
        command.setParameter(QStringLiteral("MRC_TiChengBiLi"), 100);
        command.setParameter(QStringLiteral("MRC_AddClerk"), choice.operatorName);
        command.setParameter(QStringLiteral("MRC_AddDateTime"), now);
        command.setParameter(QStringLiteral("MRC_MT_IID"), iid);
    }
    command.setParameter(QStringLiteral("MRC_ReserverClerkNo"), choice.salesmanNo);
    command.setParameter(QStringLiteral("MRC_ReserverClerk"), choice.salesmanName.trimmed());
    command.setParameter(QStringLiteral("MRC_BuMenName"), choice.salesmanGroup);
    command.execute();
    command.clearParameters();
}

QString ReserveClerkChange::shareOut(const QString &billId, int rateMode)
{
    db::Connection &connection = m_sysset.acOkSys;
    const int rows = countOf(connection,
                             QStringLiteral("Select Count(*) RevCount From MasterReserveClerks  Where (MRC_MT_ID=") + billId + u')',
                             QStringLiteral("RevCount"));
    // The main salesman's name comes first, the others in the order they were added.
    db::Dataset salesmen(&connection);
    salesmen.open(QStringLiteral("Select MRC_ReserverClerk From MasterReserveClerks  Where (MRC_MT_ID=") + billId
                  + QStringLiteral(") Order By MRC_MasterFlag Desc,MRC_AddDateTime"));
    QStringList names;
    for (salesmen.first(); !salesmen.eof(); salesmen.next())
        names << salesmen.fieldByName(QStringLiteral("MRC_ReserverClerk")).asString();
    // Equal shares are whole percents: three salesmen get 33 each.
    if (rateMode == 0 && rows > 0) {
        db::Command &command = m_sysset.acCmd;
        command.clearParameters();
        command.setCommandText(QStringLiteral("Update MasterReserveClerks Set MRC_TiChengBiLi=") + QString::number(100 / rows)
                               + QStringLiteral(" Where (MRC_MT_ID=") + billId + u')');
        command.execute();
    }
    return names.join(u',');
}
