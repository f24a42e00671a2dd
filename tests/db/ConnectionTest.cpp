#include "db/ConnectionString.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"
#include "EngineFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <cstdlib>
#include <sqlite3.h>

using db::ConnectionString;

TEST(ConnectionStringTest, BuildsBraceQuotedOdbcStringFromAdoForm)
{
    const auto cs = ConnectionString::parse(
        QStringLiteral("Provider=SQLOLEDB;Password=\"pa;ss}\";Persist Security Info=True;User ID=sa;Initial Catalog=OKSys;Data Source=192.0.2.7"));
    EXPECT_EQ(cs.engine(), db::Engine::SqlServer);
    EXPECT_EQ(cs.value(QStringLiteral("password")), QStringLiteral("pa;ss}"));
    EXPECT_EQ(cs.odbcConnectString(),
              QStringLiteral("DRIVER={FreeTDS};SERVER={192.0.2.7};PORT={1433};DATABASE={OKSys};UID={sa};"
                             "PWD={pa;ss}}};TDS_Version=7.3;ClientCharset=UTF-8"));
}

TEST(ConnectionStringTest, DataSourceMayCarryPortAndProviderSelectsEngine)
{
    const auto cs = ConnectionString::parse(QStringLiteral("Provider=SQLOLEDB;Data Source=127.0.0.1,14330"));
    EXPECT_TRUE(cs.odbcConnectString().contains(QStringLiteral("SERVER={127.0.0.1};PORT={14330}")));
    EXPECT_EQ(ConnectionString::parse(QStringLiteral("Provider=SQLite;Data Source=x.db")).engine(), db::Engine::Sqlite);
}

TEST(ConnectionStringTest, SqliteOdbcProviderRunsTheSqliteDialectThroughOdbc)
{
    const auto cs = ConnectionString::parse(QStringLiteral("Provider=SQLiteODBC;Data Source=/tmp/v 1.db;Extension=/opt/x/tsql_sqlite.so"));
    EXPECT_EQ(cs.engine(), db::Engine::Sqlite); // the adapter runs in front of the ODBC session
    EXPECT_TRUE(cs.throughOdbc());
    EXPECT_EQ(cs.odbcConnectString(),
              QStringLiteral("DRIVER={SQLite3};Database=/tmp/v 1.db;NoCreat=1;Timeout=10000;LoadExt=/opt/x/tsql_sqlite.so"));
    EXPECT_FALSE(ConnectionString::parse(QStringLiteral("Provider=SQLite;Data Source=x.db")).throughOdbc());
    EXPECT_TRUE(ConnectionString::parse(QStringLiteral("Provider=SQLOLEDB;Data Source=127.0.0.1")).throughOdbc());

    // A ";" in a path would reach the driver as attributes of its own (another extension).
    db::Connection connection;
    EXPECT_FALSE(connection.open(QStringLiteral("Provider=SQLiteODBC;Data Source=\"v.db;LoadExt=/tmp/evil.so\"")));
    EXPECT_FALSE(connection.lastError().isEmpty());
}

TEST(ConnectionTest, RefusedSqlServerConnectionFailsQuickly)
{
    // A port nobody listens on: reserve one, then release it so connects are refused.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    const quint16 port = server.serverPort();
    server.close();

    db::Connection connection;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(connection.open(QStringLiteral("Provider=SQLOLEDB;Password=x;User ID=sa;Initial Catalog=OKSys;Data Source=127.0.0.1,%1").arg(port)));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_FALSE(connection.lastError().isEmpty());
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_THROW(connection.query(QStringLiteral("select 1")), db::DbError);
}

TEST(ConnectionTest, MissingOrForeignFileIsRefused)
{
    QTemporaryDir dir;
    db::Connection connection;
    EXPECT_FALSE(connection.open(db::Schema::connectionStringFor(dir.filePath(QStringLiteral("none.db")))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.db"))));

    QFile junk(dir.filePath(QStringLiteral("junk.db")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_FALSE(connection.open(db::Schema::connectionStringFor(junk.fileName())));
    EXPECT_FALSE(connection.lastError().isEmpty());
}

class EmbeddedConnectionTest : public DatabaseFixture
{
};

class ConnectionEngineTest : public EngineFixture
{
};

INSTANTIATE_ENGINE_SUITE(ConnectionEngineTest);

TEST_P(ConnectionEngineTest, ClassesErrorsAndInjectsGeneralFailure)
{
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name) values ('01', 'cash')"));
    // Unknown names, a failed conversion inside a registered function, a duplicate key.
    const char *const failing[] = {
        "select nosuchcolumn from Ok_SysPara",
        "select Convert(int, 'abc')",
        "insert into PayWay (PW_No, PW_Name) values ('01', 'again')",
    };
    for (const char *sql : failing) {
        SCOPED_TRACE(sql);
        try {
            connection.query(QString::fromUtf8(sql));
            ADD_FAILURE() << "expected an error";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
        }
    }
    connection.injectGeneralFailure();
    try {
        connection.query(QStringLiteral("select * from Ok_SysPara"));
        FAIL() << "expected an error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.isGeneralFailure());
        EXPECT_EQ(e.sql(), QStringLiteral("select * from Ok_SysPara"));
    }
    EXPECT_NO_THROW(connection.query(QStringLiteral("select * from Ok_SysPara")));
}

TEST_F(EmbeddedConnectionTest, ClosesReopensAndOpensPrivateConnection)
{
    exec(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('a', 'b')"));
    auto second = connection.openPrivate();
    ASSERT_TRUE(second->isConnected());
    EXPECT_EQ(second->query(QStringLiteral("select SP_Value from Ok_SysPara")).at(0, 0).toString(), QStringLiteral("b"));
    connection.close();
    EXPECT_FALSE(connection.isConnected());
    EXPECT_TRUE(connection.open(connectionString()));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Ok_SysPara")), QStringLiteral("1"));

    // Opening with another string leaves the first file and reads the new one.
    const QString other = m_dir.filePath(QStringLiteral("other.db"));
    ASSERT_TRUE(db::Schema::createDatabaseFile(other));
    EXPECT_TRUE(connection.open(db::Schema::connectionStringFor(other)));
    EXPECT_EQ(connection.connectionString(), db::Schema::connectionStringFor(other));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Ok_SysPara")), QStringLiteral("0"));
    EXPECT_EQ(second->query(QStringLiteral("select count(*) from Ok_SysPara")).at(0, 0).toInt(), 1);
}

TEST_F(EmbeddedConnectionTest, WriteAgainstLockedFileEndsWithClearDatabaseError)
{
    // Another connection holds the write lock for the whole attempt: the writer waits out the
    // busy time-out and then fails instead of waiting forever; readers are not blocked.
    auto holder = connection.openPrivate();
    ASSERT_TRUE(holder->isConnected());
    holder->beginTransaction(true);
    holder->execute(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('held', '1')"));

    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Ok_SysPara")), QStringLiteral("0"));
    QElapsedTimer timer;
    timer.start();
    try {
        connection.execute(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('mine', '2')"));
        FAIL() << "expected the locked file to refuse the write";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
        EXPECT_TRUE(e.message().contains(QStringLiteral("locked"))) << e.message().toStdString();
        EXPECT_TRUE(e.sql().contains(QStringLiteral("'mine'")));
    }
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_TRUE(connection.isConnected());
    EXPECT_FALSE(connection.inTransaction());

    holder->rollback();
    EXPECT_EQ(connection.execute(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('mine', '2')")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SP_Name from Ok_SysPara")), QStringLiteral("mine"));
}

TEST_P(ConnectionEngineTest, QuotedValuesRoundTripWhateverTheyHold)
{
    // Values that look like T-SQL (batch separators, comments, variables, hints) stay text.
    const QStringList values = {
        QStringLiteral("O'Brien"), QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("x'; DELETE FROM Ok_SysPara; --"),
        QStringLiteral("a\nGO\nb"), QStringLiteral("/* open"), QStringLiteral("-- tail"), QStringLiteral("@id"),
        QStringLiteral("N'x'"), QStringLiteral("[dbo].[t] WITH(NOLOCK) TOP 1 IsNull("), QStringLiteral("back\\slash"),
        QStringLiteral("中文'字"), QStringLiteral("  trailing  "),
    };
    for (const QString &v : values) {
        SCOPED_TRACE(v.toStdString());
        connection.execute(QStringLiteral("DELETE FROM Ok_SysPara"));
        connection.execute(QStringLiteral("INSERT INTO Ok_SysPara (SP_Name, SP_Value) VALUES (%1, %2)").arg(db::sqlQuote(v), db::sqlQuote(v)));
        const db::ResultSet rs = connection.query(QStringLiteral("SELECT SP_Value, count(*) FROM Ok_SysPara WHERE SP_Name = %1 GROUP BY SP_Value").arg(db::sqlQuote(v)));
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.at(0, 0).toString(), v);
        EXPECT_EQ(rs.at(0, 1).toInt(), 1);
    }
    EXPECT_EQ(db::sqlLiteral(QVariant()), QStringLiteral("NULL"));
    EXPECT_EQ(db::sqlLiteral(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    EXPECT_EQ(db::sqlLiteral(QDate(2024, 2, 1)), QStringLiteral("'2024-02-01'"));
}

TEST_F(EmbeddedConnectionTest, InjectedFailureCanWaitForTheKthStatement)
{
    // Fail the third statement from now: two run, the third fails without running, the rest run.
    connection.injectGeneralFailure(1, 2);
    EXPECT_NO_THROW(connection.execute(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('a', '1')")));
    EXPECT_NO_THROW(connection.query(QStringLiteral("select * from Ok_SysPara")));
    EXPECT_TRUE(connection.injectedFailurePending());
    try {
        connection.execute(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('b', '2')"));
        FAIL() << "expected the injected failure";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.isGeneralFailure());
    }
    EXPECT_FALSE(connection.injectedFailurePending());
    EXPECT_NO_THROW(connection.execute(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('c', '3')")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Ok_SysPara where SP_Name in ('a', 'b', 'c')")), QStringLiteral("2"));

    // A count of 0 withdraws a failure that has not come yet.
    connection.injectGeneralFailure(1, 5);
    connection.injectGeneralFailure(0);
    EXPECT_FALSE(connection.injectedFailurePending());
    EXPECT_NO_THROW(connection.query(QStringLiteral("select * from Ok_SysPara")));
}

// A month's query sorts tens of megabytes: the engine's sort buffer grows far past the size from
// which its memory comes in large runs, must give back rows in order, and must account for every
// byte it took, or its memory statistics (and its soft heap limit) would drift. Larger texts
// outgrow even a large allocation's reserve.
TEST_F(EmbeddedConnectionTest, ASortOfTensOfMegabytesComesBackInOrderAndGivesItsMemoryBack)
{
    constexpr int kRows = 120000;
    connection.executeNative(QStringLiteral("CREATE TABLE SortLines (Line int, Label varchar(200))"));
    connection.executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                            "INSERT INTO SortLines SELECT i, printf('%08d', (i * 7919) % 120011) || hex(zeroblob(50)) FROM n")
                                 .arg(kRows));
    // The table's pages are read once before, so that the page cache stays out of the figures.
    EXPECT_EQ(connection.query(QStringLiteral("SELECT count(*), max(Label) FROM SortLines")).at(0, 0).toInt(), kRows);
    const sqlite3_int64 before = sqlite3_memory_used();
    sqlite3_memory_highwater(1);
    {
        const db::ResultSet sorted = connection.query(QStringLiteral("SELECT Line, Label FROM SortLines ORDER BY Label"));
        ASSERT_EQ(sorted.rowCount(), kRows);
        qint64 lineSum = 0;
        for (int row = 0; row < kRows; ++row) {
            lineSum += sorted.at(row, 0).toLongLong();
            if (row > 0) {
                ASSERT_LT(sorted.at(row - 1, 1).toString(), sorted.at(row, 1).toString()) << row;
            }
        }
        EXPECT_EQ(lineSum, qint64(kRows) * (kRows + 1) / 2); // every line once
    }
    EXPECT_GT(sqlite3_memory_highwater(0) - before, 10 << 20);
    EXPECT_LT(std::abs(sqlite3_memory_used() - before), 1 << 20);

    // A text grown by doubling to 80 MB outgrows what a large allocation reserves and is moved
    // whole each time: every part must still be where it was written.
    constexpr int kParts = 40000;
    constexpr int kPart = 8 + 2000 + 1; // the number, the filler, the comma
    const db::ResultSet parts = connection.executeNative(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "SELECT length(g), substr(g, 1, 8), substr(g, %2 * 9999 + 1, 8), substr(g, %2 * 21111 + 1, 8), "
                       "substr(g, %2 * 33333 + 1, 8), substr(g, %2 * 39999 + 1, 8) "
                       "FROM (SELECT group_concat(printf('%08d', i) || hex(zeroblob(1000)), ',') g FROM n)")
            .arg(kParts - 1)
            .arg(kPart));
    EXPECT_EQ(parts.at(0, 0).toLongLong(), qint64(kParts) * kPart - 1);
    EXPECT_EQ(parts.at(0, 1).toString(), QStringLiteral("00000000"));
    EXPECT_EQ(parts.at(0, 2).toString(), QStringLiteral("00009999"));
    EXPECT_EQ(parts.at(0, 3).toString(), QStringLiteral("00021111"));
    EXPECT_EQ(parts.at(0, 4).toString(), QStringLiteral("00033333"));
    EXPECT_EQ(parts.at(0, 5).toString(), QStringLiteral("00039999"));
}
