#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>

namespace {

class QueryHelpersTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_previousDir); }

    static QByteArray sqlErrorLog()
    {
        QFile f(QStringLiteral("SQLError.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    MessageRecorder messages;
    QString m_previousDir;
};

} // namespace

TEST_F(QueryHelpersTest, GeneralFailureLogsTheStatementAndClosesTheConnection)
{
    db::Dataset first(&connection);
    first.setSql(QStringLiteral("select * from Ok_SysPara\nwhere SP_Name='系统日期'"));
    connection.injectGeneralFailure();
    EXPECT_FALSE(OpenQuerySafe(first));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_EQ(sqlErrorLog(), QByteArray("select * from Ok_SysPara\r\nwhere SP_Name='\xcf\xb5\xcd\xb3\xc8\xd5\xc6\xda'\r\n"));
    EXPECT_TRUE(messages.messages.isEmpty());

    // Closed now: answers false at once, sends nothing, leaves the log alone.
    db::Dataset second(&connection);
    second.setSql(QStringLiteral("select 2"));
    EXPECT_FALSE(OpenQuerySafe(second));
    EXPECT_EQ(sqlErrorLog(), QByteArray("select * from Ok_SysPara\r\nwhere SP_Name='\xcf\xb5\xcd\xb3\xc8\xd5\xc6\xda'\r\n"));

    // A second general failure replaces the log's text; a statement that ends with its own
    // line break is still one line per statement line.
    ASSERT_TRUE(connection.open(connectionString()));
    second.setSql(QStringLiteral("select 2\r\n"));
    connection.injectGeneralFailure();
    EXPECT_FALSE(OpenQuerySafe(second));
    EXPECT_EQ(sqlErrorLog(), QByteArray("select 2\r\n"));
}

TEST_F(QueryHelpersTest, DatabaseErrorIsSilentAndKeepsTheConnection)
{
    db::Dataset query(&connection);
    query.setSql(QStringLiteral("select NoSuchColumn from Ok_SysPara"));
    EXPECT_FALSE(OpenQuerySafe(query));
    EXPECT_TRUE(connection.isConnected());
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("SQLError.log")));

    query.setSql(QStringLiteral("select SP_Name from Ok_SysPara"));
    EXPECT_TRUE(OpenQuerySafe(query));
}

TEST_F(QueryHelpersTest, PostQuerySafeReportsADatabaseError)
{
    db::Dataset query(&connection);
    query.setSql(QStringLiteral("select * from AutoSerialNo"));
    ASSERT_TRUE(OpenQuerySafe(query));
    query.append();
    query.fieldByName(QStringLiteral("ASN_TYPE")).setValue(QStringLiteral("A"));
    query.fieldByName(QStringLiteral("ASN_NO")).setValue(1);
    EXPECT_TRUE(PostQuerySafe(query));
    query.append();
    query.fieldByName(QStringLiteral("ASN_TYPE")).setValue(QStringLiteral("A")); // duplicate key
    EXPECT_FALSE(PostQuerySafe(query));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("数据保存失败,请检查网络连接是否正常")});
}

TEST_F(QueryHelpersTest, BusinessDateFallsBackToTheWorkstationDate)
{
    TSysset sysset;
    ASSERT_TRUE(sysset.acOkSys.open(connectionString()));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(sysset.GetBusinessDate(), today); // no row
    exec(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values (N'系统日期', '2026-01-05')"));
    EXPECT_EQ(sysset.GetBusinessDate(), QStringLiteral("2026-01-05"));
    sysset.acOkSys.close();
    EXPECT_EQ(sysset.GetBusinessDate(), today);
}
