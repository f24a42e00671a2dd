// The outgoing message queue, the monitors' number list and the gift entry's price-list check.
#include "BillsFixture.h"
#include "bills/GiftPriceColumn.h"
#include "bills/SmsQueue.h"
#include "bills/VipPasswordSender.h"
#include "bills/VipSms.h"
#include "db/EngineSession.h"

#include <QDate>

class SmsQueueTest : public BillsFixture
{
};

TEST_F(SmsQueueTest, QueueSmsWritesTheSendWindowOnlyWithBothEndsAndTheStaffNumberOnlyWhenGiven)
{
    QueueSms(sysset->acOkSys, QStringLiteral("甲'乙"), QStringLiteral("13800000001"), QStringLiteral("9"), QStringLiteral("M1"), QStringLiteral("21"));
    QueueSms(sysset->acOkSys, QStringLiteral("丙"), QStringLiteral("13800000002"), QStringLiteral("9"), QStringLiteral("  "), QString());

    EXPECT_EQ(rowOf(QStringLiteral("select MM_Msg, MM_MobileNo, MM_ReceiveOrSendFlag, MM_IfSended, MM_IfSuccess, MM_SendBeginTime, MM_SendEndTime, MM_DA_ID, "
                                   "MM_DateTime like '____-__-__ __:__:__' from MobileMsgs order by MM_ID")),
              (QStringList{QStringLiteral("甲'乙"), QStringLiteral("13800000001"), QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("9"),
                           QStringLiteral("21"), QStringLiteral("M1"), QStringLiteral("1"),
                           QStringLiteral("丙"), QStringLiteral("13800000002"), QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("NULL"),
                           QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("1")}));
}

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

TEST(MobileNumbersOfTest, EmptyPiecesGiveNoNumber)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"", {}},
        {";", {}},
        {"13800000001", {QStringLiteral("13800000001")}},
        {"13800000001;;13800000002;", {QStringLiteral("13800000001"), QStringLiteral("13800000002")}},
        {" 13800000001 ; ;13800000002", {QStringLiteral("13800000001"), QStringLiteral("13800000002")}},
    };
    for (const auto &[list, numbers] : cases)
        EXPECT_EQ(MobileNumbersOf(QString::fromUtf8(list)), numbers) << list;
}

TEST(GiftPriceColumnTest, OnlyPriceLists1To8NameAColumn)
{
    EXPECT_EQ(GiftPriceColumn(QStringLiteral("1")), QStringLiteral("FD_Price1"));
    EXPECT_EQ(GiftPriceColumn(QStringLiteral(" 8 ")), QStringLiteral("FD_Price8"));
    for (const char *bad : {"", "0", "9", "10", "1;drop table Food", "a", "-1"})
        EXPECT_FALSE(GiftPriceColumn(QString::fromUtf8(bad)).has_value()) << bad;
}
