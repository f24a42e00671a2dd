// Member SMS, the one-time password's among them, carry the database server's time.
#include "support/BillsFixture.h"
#include "messages/VipSms.h"
#include "payment/VipPasswordSender.h"
#include "db/EngineSession.h"

#include <QDate>

class SmsQueueTest : public BillsFixture
{
};

namespace {

// A stand-in for SQL Server: records every statement, answers the server's time and the card of
// member 1001 (one-time password mode, mobile number 13800000001).
class MemberSmsServer : public db::EngineSession
{
public:
    explicit MemberSmsServer(QStringList &sent) : m_sent(sent) {}
    db::ResultSet run(const QString &sql) override
    {
        m_sent << sql;
        db::ResultSet result;
        const auto row = [&result](const QStringList &names, const QVariantList &values) {
            result.hasColumns = true;
            for (const QString &name : names)
                result.fields.append({name});
            for (const QVariant &value : values)
                result.values.push_back(value);
        };
        if (sql.contains(QLatin1StringView("curTime")))
            row({QStringLiteral("curTime")}, {QStringLiteral("2001-01-01 08:00:00")});
        else if (sql.contains(QLatin1StringView("From VIPCardMaster")))
            row({QStringLiteral("VCM_PassWordMode"), QStringLiteral("VCM_PassWord"), QStringLiteral("VCM_MobileNo")},
                {1, QString(), QStringLiteral("13800000001")});
        return result;
    }
    void begin(bool) override {}
    void commit() override {}
    void rollback() override {}
    QStringList primaryKey(const QString &) override { return {}; }
    bool isOpen() const override { return true; }

private:
    QStringList &m_sent;
};

} // namespace

TEST_F(SmsQueueTest, MemberSmsIsStampedWithTheDatabaseServersTime)
{
    QStringList sent;
    db::Connection server;
    server.openSession(std::make_unique<MemberSmsServer>(sent), db::Engine::SqlServer);
    const auto queuedRows = [&sent] {
        QStringList inserts;
        for (const QString &statement : sent) {
            if (statement.contains(QLatin1StringView("Insert Into MobileMsgs")))
                inserts << statement;
        }
        return inserts;
    };
    const QString workstationDay = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    // A member notice, then the one-time password.
    EXPECT_TRUE(QueueVipSms(server, QStringLiteral("13800000001"), QStringLiteral("余额变动"), QStringLiteral("2026-12-12 21:30")));
    EXPECT_TRUE(VipPasswordSender(server).send(QStringLiteral("1001")));
    const QStringList inserts = queuedRows();
    ASSERT_EQ(inserts.size(), 2);
    for (const QString &insert : inserts) {
        EXPECT_TRUE(insert.contains(QLatin1StringView(",GetDate(),"))) << insert.toStdString();
        EXPECT_FALSE(insert.contains(workstationDay)) << insert.toStdString();
    }
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("密码已经发送!")});
}
