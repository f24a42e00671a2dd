#include "RegularClientFixture.h"

#include "clients/ClientWindows.h"

void RegularClientFixture::SetUp()
{
    BillsFixture::SetUp();
    exec(QStringLiteral("insert into Appellation (AP_Name) values ('先生'), ('女士'), ('小姐'), ('老板')"));
    sysset->OperatorName = QStringLiteral("王经理");
    RegisterClientWindows();
}

void RegularClientFixture::addClient(int id, const QString &name, const QString &columns, const QString &values)
{
    // The key is given: tests name their clients by id (identity insert on the embedded engine).
    exec(QStringLiteral("insert into ClientMaster (CM_ID, CM_GuestName, CM_Appellation%1) values (%2, '%3', '先生'%4)")
             .arg(columns.isEmpty() ? QString() : u',' + columns)
             .arg(id)
             .arg(name)
             .arg(values.isEmpty() ? QString() : u',' + values));
}

void RegularClientFixture::addVisit(int clientId, const QString &billId, const QString &day)
{
    exec(QStringLiteral("insert into ClientDetail (CM_ID, CD_ConsumeDate, CD_ReserveClerk, CD_ConsumeMoney, CD_MasterID, CD_RoomNo) "
                        "values (%1, '%2', '李经理', 300, '%3', 'V01')")
             .arg(clientId)
             .arg(day, billId));
}
