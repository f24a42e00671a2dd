#pragma once

#include "support/MessageRecorder.h"
#include "support/StaffFixture.h"

#include "db/Dataset.h"
#include "db/Schema.h"
#include "db/ServerClock.h"
#include "db/SqlQuote.h"

#include <QDateTime>

// The venue database with a business date and helpers that add regular clients and their
// visits. The server clock stands at 10:00 of the business day.
class ClientRecordsFixture : public StaffFixture
{
protected:
    MessageRecorder unexpected;

    void SetUp() override
    {
        StaffFixture::SetUp();
        setBusinessDate(QStringLiteral("2024-05-31"));
        sysset->OperatorName = QStringLiteral("经理甲");
        exec(QStringLiteral("Insert Into Appellation (AP_Name) Values (N'先生'), (N'女士'), (N'小姐'), (N'老板')"));
    }
    void TearDown() override
    {
        // A message no test asked for (a failed query) is a fault; tests that expect messages
        // record them themselves.
        EXPECT_TRUE(unexpected.texts().isEmpty()) << unexpected.texts().join(QLatin1Char('\n')).toStdString();
        db::ServerClock::release();
    }

    QString connectionString() const override
    {
        return db::Schema::connectionStringFor(databaseFile(), QStringLiteral("简体中文"));
    }

    void setBusinessDate(const QString &date)
    {
        exec(QStringLiteral("Delete From Ok_SysPara Where SP_Name=N'系统日期'"));
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', %1)").arg(db::sqlQuote(date)));
        db::ServerClock::fix(QDateTime(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")), QTime(10, 0)));
    }

    struct Client
    {
        int id;
        QString name;
        QString phone1;
        QString phone2 = {};
        QString phone3 = {};
        QString birthday = {}; // empty: NULL
        int times = 0;
        double consume = 0;
        QString lastDate = {}; // empty: NULL
        QString lastClerk = {};
        int vip = 0;
        int createFlag = 0;
    };
    void addClient(const Client &c)
    {
        exec(QStringLiteral("Insert Into ClientMaster (CM_ID, CM_GuestName, CM_Appellation, CM_PhoneNo, CM_PhoneNo2, CM_PhoneNo3, "
                            "CM_Birthday, CM_TotalTimes, CM_TotalConsume, CM_LastDate, CM_LastReserveClerk, CM_VipFlag, "
                            "CM_NotAutoDel, CM_CreateFlag) Values (%1, N%2, N'先生', %3, %4, %5, %6, %7, %8, %9, N%10, %11, 0, %12)")
                 .arg(c.id)
                 .arg(db::sqlQuote(c.name), literalOrNull(c.phone1), literalOrNull(c.phone2), literalOrNull(c.phone3),
                      literalOrNull(c.birthday))
                 .arg(c.times)
                 .arg(c.consume, 0, 'f', 2)
                 .arg(literalOrNull(c.lastDate), db::sqlQuote(c.lastClerk))
                 .arg(c.vip)
                 .arg(c.createFlag));
    }
    void addVisit(int client, const QString &date, const QString &bill = QStringLiteral("B0000000001"), double money = 100)
    {
        exec(QStringLiteral("Insert Into ClientDetail (CM_ID, CD_ConsumeDate, CD_ReserveClerk, CD_ConsumeMoney, CD_MasterID, CD_RoomNo) "
                            "Values (%1, %2, N'王经理', %3, %4, 'A01')")
                 .arg(client)
                 .arg(db::sqlQuote(date))
                 .arg(money, 0, 'f', 2)
                 .arg(db::sqlQuote(bill)));
    }

    // Every row of a table in key order, one line per row, to compare before and after.
    QString snapshot(const QString &table, const QString &order)
    {
        db::Dataset rows(&connection);
        rows.open(QStringLiteral("Select * From %1 Order By %2").arg(table, order));
        QStringList lines;
        for (rows.first(); !rows.eof(); rows.next()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells << (rows.field(i).isNull() ? QStringLiteral("<null>") : rows.field(i).asString());
            lines << cells.join(QLatin1Char('|'));
        }
        return lines.join(QLatin1Char('\n'));
    }
    QString clientTables()
    {
        return snapshot(QStringLiteral("ClientMaster"), QStringLiteral("CM_ID"))
               + QStringLiteral("\n--\n")
               + snapshot(QStringLiteral("ClientDetail"), QStringLiteral("CM_ID, CD_ConsumeDate"));
    }
};
