// The T-SQL adapter of the embedded engine: tokens, rewrites and registered functions,
// checked by running statements against SQLite and comparing their results.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/TsqlAdapter.h"
#include "db/TsqlCatalog.h"
#include "db/TsqlTokenizer.h"
#include "support/StatementRefusalWatch.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using db::TsqlToken;

namespace {

QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// An empty embedded database with one small table of our own.
class TsqlEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("tsql.db"));
        QFile touch(file);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
        touch.close();
        ASSERT_TRUE(connection.open(db::Schema::connectionStringFor(file))) << connection.lastError().toStdString();
        connection.executeNative(QStringLiteral(
            "CREATE TABLE Guest (G_ID INTEGER PRIMARY KEY, G_Name varchar(20) COLLATE NOCASE, G_Date date, "
            "G_Time datetime, G_Money REAL, G_Count int)"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO Guest VALUES (1, 'Alice', '2017-03-05', '2017-03-05 22:15:07', 120.5, 2), "
            "(2, 'bob  ', '2017-03-06', '2017-03-06 09:05:00', 80, 4), "
            "(3, 'Carl', '2017-03-11', '2017-03-11 23:59:59', 300, 1)"));
    }

    QString value(const QString &tsql)
    {
        const db::ResultSet rs = connection.query(tsql);
        if (rs.rowCount() == 0)
            return QStringLiteral("<no row>");
        return rs.at(0, 0).isNull() ? QStringLiteral("<null>") : rs.at(0, 0).toString();
    }

    QStringList column(const QString &tsql)
    {
        const db::ResultSet rs = connection.query(tsql);
        QStringList values;
        for (int r = 0; r < rs.rowCount(); ++r)
            values << rs.at(r, 0).toString();
        return values;
    }

    QTemporaryDir m_dir;
    db::Connection connection;
};

struct ValueCase
{
    const char *tsql;
    const char *expected;
};

} // namespace

TEST(TsqlTokenizerTest, SplitsTextIntoKindsKeepingPositions)
{
    const QString sql = str("SELECT N'a''b' [x y],@@IDENTITY, :p -1.5e3--c\n/* x /* y */ */a<>b");
    const QList<TsqlToken> tokens = db::TsqlTokenizer::tokenize(sql);
    const std::vector<std::pair<TsqlToken::Kind, const char *>> expected = {
        {TsqlToken::Word, "SELECT"}, {TsqlToken::String, "N'a''b'"}, {TsqlToken::Bracketed, "[x y]"},
        {TsqlToken::Symbol, ","}, {TsqlToken::Variable, "@@IDENTITY"}, {TsqlToken::Symbol, ","},
        {TsqlToken::Parameter, ":p"}, {TsqlToken::Symbol, "-"}, {TsqlToken::Number, "1.5e3"},
        {TsqlToken::Word, "a"}, {TsqlToken::Symbol, "<>"}, {TsqlToken::Word, "b"},
    };
    ASSERT_EQ(tokens.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tokens[i].kind, expected[i].first) << i;
        EXPECT_EQ(tokens[i].text(sql).toString(), str(expected[i].second)) << i;
    }
    EXPECT_TRUE(tokens[1].national);
    EXPECT_TRUE(tokens[9].lineStart); // after the line comment, the nested block comment is skipped whole
    EXPECT_TRUE(tokens[9].spaceBefore);
    EXPECT_FALSE(tokens[3].spaceBefore);
}

TEST(TsqlTokenizerTest, RefusesUnterminatedTextAndStrayCharacters)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        // SQL Server's Msg 105 and 113
        {"SELECT 'abc", "Unclosed quotation mark after the character string 'abc'."},
        {"SELECT 'it''s", "Unclosed quotation mark after the character string 'it''s'."},
        {"SELECT [abc", "Unclosed quotation mark after the character string 'abc'."},
        {"SELECT \"abc", "Unclosed quotation mark after the character string 'abc'."},
        {"SELECT 1 /* open /* nested */", "Missing end comment mark '*/'."},
        {"SELECT `x`", "Incorrect syntax near '`'."},
    };
    for (const auto &[sql, message] : cases) {
        SCOPED_TRACE(sql);
        try {
            db::TsqlTokenizer::tokenize(str(sql));
            ADD_FAILURE() << "no error";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
            EXPECT_TRUE(e.message().contains(str(message))) << e.message().toStdString();
        }
    }
}

TEST_F(TsqlEngineTest, ScalarFunctionsAnswerAsSqlServer)
{
    const std::vector<ValueCase> cases = {
        // IsNull, N'…'
        {"IsNull(NULL, 'x')", "x"},
        {"ISNULL(N'a', 'x')", "a"},
        {"N'它''s'", "它's"},
        // CONVERT to text: date styles of a datetime, numbers
        {"CONVERT(varchar(100), CAST('2017-03-05 22:15:07' AS datetime), 24)", "22:15:07"},
        {"CONVERT(varchar, CAST('2017-03-05 22:15:07.5' AS datetime), 108)", "22:15:07"},
        {"CONVERT(varchar(100), CAST('2017-03-05T22:15:07' AS datetime), 23)", "2017-03-05"},
        {"CONVERT(varchar, CAST('2017-03-05 22:15:07.123' AS datetime), 120)", "2017-03-05 22:15:07"},
        {"CONVERT(varchar, CAST('2017-03-05 22:15:07.123' AS datetime), 121)", "2017-03-05 22:15:07.123"},
        {"CONVERT(varchar(8), CAST('2017-03-05' AS datetime), 112)", "20170305"},
        {"CONVERT(varchar(7), CAST('2017-03-05' AS datetime), 23)", "2017-03"},
        {"CONVERT(varchar, CAST('2017-03-05 09:05:00' AS datetime), 100)", "Mar  5 2017  9:05AM"},
        {"CONVERT(varchar(10), CAST('2017-03-05' AS datetime), 103)", "05/03/2017"},
        // a style applies to a date or time value only: text keeps its characters
        {"CONVERT(varchar, 'not a date', 23)", "not a date"},
        {"CONVERT(varchar(100), '2017-03-05 22:15:07', 24)", "2017-03-05 22:15:07"},
        {"CONVERT(varchar, 42)", "42"},
        {"CONVERT(varchar(10), CAST(50 AS float) * 60 / 100)", "30"},
        {"CONVERT(varchar(10), CAST(1 AS float) / 3)", "0.333333"},
        {"CONVERT(varchar(20), CAST(1234567 AS float))", "1.23457e+006"},
        {"CONVERT(varchar, CONVERT(numeric(10,2), 2.675))", "2.68"},
        {"CONVERT(varchar, CAST(5 AS money))", "5.00"},
        {"CONVERT(varchar, 12.50)", "12.50"},
        {"CONVERT(varchar(3), 12345)", "*"},
        {"CONVERT(varchar(3), 'abcdef')", "abc"},
        {"CONVERT(char(5), 'ab') + '|'", "ab   |"},
        // CONVERT and CAST to other types
        {"CONVERT(int, ' 42 ')", "42"},
        {"CAST(12.9 AS int)", "12"},
        {"CAST(-12.9 AS int)", "-12"},
        {"CONVERT(numeric(10,2), '3.14159')", "3.14"},
        {"CAST(2.5 AS numeric(10,0))", "3"},
        {"CAST(-2.5 AS decimal)", "-3"},
        {"CAST('1.5' AS float) * 2", "3"},
        {"CONVERT(bit, 5)", "1"},
        {"CONVERT(datetime, '2017-03-05')", "2017-03-05 00:00:00"},
        {"CONVERT(datetime, '05/03/2017', 103)", "2017-03-05 00:00:00"},
        {"CONVERT(datetime, '03/05/2017')", "2017-03-05 00:00:00"},
        {"CAST(0 AS datetime)", "1900-01-01 00:00:00"},
        {"CAST(1.5 AS datetime)", "1900-01-02 12:00:00"},
        {"CAST('2017-03-05 22:15' AS date)", "2017-03-05"},
        {"CAST('20170305 10:30:00 PM' AS datetime)", "2017-03-05 22:30:00"},
        // DATEADD: months clamp to the month's end, date 0 is 1900-01-01
        {"DATEADD(m, 1, '2017-01-31')", "2017-02-28 00:00:00"},
        {"DATEADD(mm, 1, '2016-01-31')", "2016-02-29 00:00:00"},
        {"DATEADD(month, -1, '2017-03-31 10:00:00')", "2017-02-28 10:00:00"},
        {"DATEADD(yy, 1, '2016-02-29')", "2017-02-28 00:00:00"},
        {"DATEADD(d, 1, '2017-12-31')", "2018-01-01 00:00:00"},
        {"DATEADD(dd, -1, '2017-03-01')", "2017-02-28 00:00:00"},
        {"DATEADD(wk, 2, 0)", "1900-01-15 00:00:00"},
        {"DATEADD(hh, 3, '2017-03-05 22:30:00')", "2017-03-06 01:30:00"},
        {"DATEADD(mi, 90, '2017-03-05 22:30:00')", "2017-03-06 00:00:00"},
        {"DATEADD(day, 1.9, '2017-03-05')", "2017-03-06 00:00:00"},
        {"DATEADD(ms, 5, '2017-03-05 22:30:00')", "2017-03-05 22:30:00.007"}, // datetime counts 1/300 s
        // DATEDIFF counts the boundaries crossed; weeks change on Sundays
        {"DATEDIFF(yy, '2016-12-31', '2017-01-01')", "1"},
        {"DATEDIFF(m, '2017-01-31', '2017-02-01')", "1"},
        {"DATEDIFF(d, '2017-03-05 23:59:59', '2017-03-06 00:00:01')", "1"},
        {"DATEDIFF(d, '2017-03-06', '2017-03-05')", "-1"},
        {"DATEDIFF(wk, '2017-03-04', '2017-03-05')", "1"},
        {"DATEDIFF(wk, '2017-03-05', '2017-03-11')", "0"},
        {"DATEDIFF(wk, 0, '2017-03-01')", "6113"},
        {"DATEDIFF(hh, '2017-03-05 22:59', '2017-03-05 23:00')", "1"},
        {"DATEDIFF(Minute, '2017-03-05 22:15:59', '2017-03-05 23:16:00')", "61"},
        // DATEPART, DATENAME, YEAR/MONTH/DAY: weekday 1 is Sunday
        {"DATEPART(weekday, '2017-03-05')", "1"},
        {"DATEPART(dw, '2017-03-11')", "7"},
        {"DATEPART(wk, '2017-01-07')", "1"},
        {"DATEPART(wk, '2017-01-08')", "2"},
        {"DATEPART(week, '2016-12-31')", "53"},
        {"DATEPART(hour, '2017-03-05 22:15:07')", "22"},
        {"DATEPART(yy, '2017-03-05')", "2017"},
        {"DATEPART(dy, '2017-03-05')", "64"},
        {"DATENAME(weekday, '2017-03-05')", "Sunday"},
        {"DATENAME(month, '2017-03-05')", "March"},
        {"YEAR('2017-03-05')", "2017"},
        {"MONTH('2017-03-05')", "3"},
        {"DAY('2017-03-05 22:00:00')", "5"},
        {"Year(0)", "1900"},
        // Text: LEN ignores trailing blanks, CHARINDEX and REPLACE ignore case
        {"LEFT('abcdef', 2)", "ab"},
        {"RIGHT('13800138000', 4)", "8000"},
        {"Left(N'中文字', 2)", "中文"},
        {"LEN('ab  ')", "2"},
        {"LEN('  ab')", "4"},
        {"LEN('')", "0"},
        {"CHARINDEX('B', 'abcb')", "2"},
        {"CHARINDEX('b', 'abcb', 3)", "4"},
        {"CHARINDEX('z', 'abc')", "0"},
        {"REPLACE('aBcb', 'b', 'x')", "axcx"},
        {"SUBSTRING('abcdef', 2, 3)", "bcd"},
        {"SUBSTRING('abcdef', 0, 3)", "ab"},
        {"LTRIM('  a ') + '|'", "a |"},
        {"RTRIM(' a  ') + '|'", " a|"},
        {"LEN(GetDate())", "19"},
        {"DATEADD(d, 1, NULL)", "<null>"},
        {"LEN(NULL)", "<null>"},
        {"CONVERT(varchar, NULL, 23)", "<null>"},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.tsql);
        try {
            EXPECT_EQ(value(QStringLiteral("SELECT ") + str(c.tsql)), str(c.expected));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(TsqlEngineTest, GetDateAnswersLocalTime)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime answer = QDateTime::fromString(value(QStringLiteral("SELECT GetDate() as DataServerDate")),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(answer.isValid());
    EXPECT_GE(answer, before);
    EXPECT_LE(answer, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(TsqlEngineTest, BinaryConstantsAreStoredAsBytes)
{
    // 0x… is a binary constant to SQL Server; the embedded engine would take it for a number.
    connection.executeNative(QStringLiteral("CREATE TABLE Photo (P_ID int, P_Data blob)"));
    const struct
    {
        int id;
        const char *constant;
        QByteArray bytes;
    } cases[] = {
        {1, "0x424DfE01", QByteArray("\x42\x4D\xFE\x01", 4)},
        {2, "0xE5", QByteArray("\xE5", 1)},
        {3, "0x1", QByteArray("\x01", 1)},
        {4, "0x", QByteArray("")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.constant);
        connection.execute(QStringLiteral("insert into Photo (P_ID, P_Data) values (%1, %2)").arg(c.id).arg(QLatin1String(c.constant)));
        const db::ResultSet rs = connection.query(QStringLiteral("Select P_Data From Photo Where P_ID=%1").arg(c.id));
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.at(0, 0).toByteArray(), c.bytes);
        EXPECT_EQ(value(QStringLiteral("Select Count(*) From Photo Where P_Data=%1").arg(QLatin1String(c.constant))), QStringLiteral("1"));
    }
}

TEST_F(TsqlEngineTest, FailedConversionsRaiseDatabaseErrors)
{
    const char *const statements[] = {
        "SELECT CONVERT(int, 'abc')",
        "SELECT DATEADD(d, 1, 'not a date')",
        "SELECT DATEADD(d, 1, '2017-02-30')",
        "SELECT LEFT('a', -1)",
        "SELECT DATEADD(yy, 9000, '2017-01-01')",
        "SELECT CONVERT(varchar(3), CAST(1234.5 AS float))",
        "SELECT CONVERT(numeric(10,2), 'x')",
    };
    for (const char *sql : statements) {
        SCOPED_TRACE(sql);
        try {
            connection.query(str(sql));
            ADD_FAILURE() << "no error";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
        }
    }
}

TEST_F(TsqlEngineTest, LockHintsOwnerPrefixAndBracketsAreRewritten)
{
    const char *const statements[] = {
        "SELECT [G_Name] FROM dbo.Guest WITH(NOLock) WHERE G_ID = 3",
        "SELECT G_Name FROM [dbo].[Guest] WITH (NOLOCK) WHERE G_ID = 3",
        "SELECT G.G_Name FROM Guest G with(ROWLOCK ) WHERE G.G_ID = 3",
        "SELECT G_Name FROM Guest with (serializable) WHERE G_ID = 3",
        "SELECT G_Name FROM Guest WITH (NOLOCK, INDEX(0)) WHERE G_ID = 3",
        "SELECT \"G_Name\" FROM Guest WHERE [G_ID] = 3",
    };
    for (const char *sql : statements) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(value(str(sql)), QStringLiteral("Carl"));
    }
    connection.execute(QStringLiteral("update Guest with (serializable) set G_Count=G_Count+1 where G_ID=3"));
    EXPECT_EQ(value(QStringLiteral("SELECT G_Count FROM Guest WHERE G_ID = 3")), QStringLiteral("2"));
}

TEST_F(TsqlEngineTest, TopLimitsItsOwnSelect)
{
    const std::vector<std::pair<const char *, QStringList>> cases = {
        {"SELECT TOP 2 G_Name FROM Guest ORDER BY G_Money DESC", {"Carl", "Alice"}},
        {"select top 1 G_Name from Guest order by G_Money", {"bob  "}},
        {"SELECT DISTINCT TOP 1 G_Count FROM Guest ORDER BY G_Count DESC", {"4"}},
        {"SELECT TOP (1 + 1) G_ID FROM Guest ORDER BY G_ID", {"1", "2"}},
        {"SELECT G_Name FROM Guest WHERE G_ID IN (SELECT TOP 1 G_ID FROM Guest ORDER BY G_Money DESC)", {"Carl"}},
        {"SELECT (SELECT TOP 1 G_Name FROM Guest ORDER BY G_Money) AS Cheapest", {"bob  "}},
        {"SELECT G_ID FROM (SELECT TOP 2 G_ID FROM Guest ORDER BY G_ID DESC) T ORDER BY G_ID", {"2", "3"}},
        {"SELECT TOP 1 G_Name FROM Guest WHERE G_ID = 1 UNION ALL SELECT TOP 5 G_Name FROM Guest WHERE G_ID > 1 ORDER BY G_Name",
         {"Alice", "bob  ", "Carl"}},
        {"SELECT G_Name FROM Guest WHERE G_ID = 2 UNION ALL SELECT * FROM (SELECT TOP 1 G_Name FROM Guest ORDER BY G_ID) X",
         {"bob  ", "Alice"}},
    };
    for (const auto &[sql, expected] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(column(str(sql)), expected);
    }

    // TOP 0: no rows, all the columns (the form used to append a row).
    const db::ResultSet empty = connection.query(QStringLiteral("select top 0 * from Guest"));
    EXPECT_TRUE(empty.hasColumns);
    EXPECT_EQ(empty.rowCount(), 0);
    ASSERT_EQ(empty.columnCount(), 6);
    EXPECT_EQ(empty.fields[1].name, QStringLiteral("G_Name"));
}

TEST_F(TsqlEngineTest, TextComparesWithoutCaseAndTrailingBlanks)
{
    connection.executeNative(QStringLiteral("CREATE INDEX IX_Guest_Name ON Guest (G_Name)"));
    connection.executeNative(str("INSERT INTO Guest (G_ID, G_Name) VALUES (4, 'Émile'), (5, 'alice')"));
    const std::vector<ValueCase> cases = {
        {"SELECT count(*) FROM Guest WHERE G_Name = 'ALICE'", "2"},
        {"SELECT count(*) FROM Guest WHERE G_Name = 'bob'", "1"},
        {"SELECT count(*) FROM Guest WHERE G_Name = 'BOB '", "1"},
        {"SELECT count(*) FROM Guest WHERE G_Name = 'émile'", "1"},
        {"SELECT count(*) FROM Guest WHERE G_Name IN ('carl', 'x')", "1"},
        {"SELECT count(*) FROM Guest WHERE G_Name > 'B' AND G_Name < 'c'", "1"},
        {"SELECT count(DISTINCT G_Name) FROM Guest", "4"},
        {"SELECT count(*) FROM (SELECT G_Name FROM Guest GROUP BY G_Name) T", "4"},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.tsql);
        EXPECT_EQ(value(str(c.tsql)), str(c.expected));
    }
    EXPECT_EQ(column(QStringLiteral("SELECT G_Name FROM Guest WHERE G_ID < 4 ORDER BY G_Name")),
              QStringList({"Alice", "bob  ", "Carl"}));
}

TEST_F(TsqlEngineTest, FullOuterJoinKeepsRowsOfBothSides)
{
    const QStringList rows = column(QStringLiteral(
        "SELECT IsNull(A.G_Name, B.G_Name) FROM (SELECT * FROM Guest WHERE G_ID < 3) A "
        "FULL OUTER JOIN (SELECT * FROM Guest WHERE G_ID > 1) B ON A.G_ID = B.G_ID ORDER BY IsNull(A.G_ID, B.G_ID)"));
    EXPECT_EQ(rows, QStringList({"Alice", "bob  ", "Carl"}));
}

TEST_F(TsqlEngineTest, OldOuterJoinOperatorsKeepTheUnmatchedRows)
{
    connection.executeNative(QStringLiteral("CREATE TABLE Visit (V_ID int, G_ID int, V_Count int)"));
    connection.executeNative(QStringLiteral("INSERT INTO Visit VALUES (1, 1, 7), (2, 3, 9), (3, 3, 1), (4, 8, 5)"));
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"SELECT G.G_ID, V.V_ID FROM Guest G, Visit V WHERE (G.G_ID *= V.G_ID) AND (G.G_Count > 0) ORDER BY G.G_ID, V.V_ID",
         "1:1|2:|3:2|3:3"},
        {"SELECT G.G_ID, V.V_ID FROM Visit V, Guest G WHERE V.G_ID =* G.G_ID AND V.V_ID BETWEEN 1 AND 2 ORDER BY G.G_ID",
         "1:1|3:2"},
        {"SELECT G.G_ID, T.N FROM Guest G, (SELECT G_ID, count(*) N FROM Visit GROUP BY G_ID) T "
         "WHERE G.G_ID*=T.G_ID ORDER BY G.G_ID",
         "1:1|2:|3:2"},
    };
    for (const auto &[sql, expected] : cases) {
        SCOPED_TRACE(sql);
        const db::ResultSet rs = connection.query(str(sql));
        QStringList rows;
        for (int r = 0; r < rs.rowCount(); ++r)
            rows << rs.at(r, 0).toString() + u':' + rs.at(r, 1).toString();
        EXPECT_EQ(rows.join(u'|'), str(expected));
    }
}

TEST_F(TsqlEngineTest, CatalogViewsAnswerTheModulesLookups)
{
    connection.executeNative(QStringLiteral("CREATE INDEX IX_Guest_Name ON Guest (G_Name)"));
    const std::vector<ValueCase> cases = {
        {"SELECT 1 FROM SYSOBJECTS T1  INNER JOIN SYSCOLUMNS T2 ON T1.ID=T2.ID  WHERE T1.NAME='guest' AND T2.NAME='g_name'", "1"},
        {"SELECT 1 FROM SYSOBJECTS T1  INNER JOIN SYSCOLUMNS T2 ON T1.ID=T2.ID  WHERE T1.NAME='Guest' AND T2.NAME='G_Nothing'", "<no row>"},
        {"SELECT count(*) FROM syscolumns WHERE id = object_id('Guest')", "6"},
        {"SELECT count(*) FROM syscolumns WHERE id = object_id('dbo.Guest')", "6"},
        {"SELECT count(*) FROM syscolumns WHERE id = object_id(N'[dbo].[Guest]', 'U')", "6"},
        {"SELECT object_id('Nothing')", "<null>"},
        {"select colstat,name from syscolumns where id=object_id('Guest') and colstat=1 and name='G_ID'", "1"},
        {"select colstat,name from syscolumns where id=object_id('Guest') and colstat=1 and name='G_Name'", "<no row>"},
        {"SELECT name FROM sysobjects WHERE xtype = 'u' AND name = 'GUEST'", "Guest"},
        {"SELECT type_desc FROM sys.objects WHERE name = 'Guest'", "USER_TABLE"},
        {"SELECT name FROM sys.indexes WHERE name = 'ix_guest_name'", "IX_Guest_Name"},
        {"SELECT count(*) FROM sys.columns WHERE object_id = object_id('Guest') AND is_identity = 1", "1"},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.tsql);
        EXPECT_EQ(value(str(c.tsql)), str(c.expected));
    }
}

TEST_F(TsqlEngineTest, NativeRoutinesStandInForCreatedFunctions)
{
    db::TsqlCatalog::addNativeRoutine({QStringLiteral("TestDoubleIt"), 1, [](sqlite3_context *context, int, sqlite3_value **argv) {
                                           sqlite3_result_int64(context, 2 * sqlite3_value_int64(argv[0]));
                                       }});
    ASSERT_TRUE(connection.open(connection.connectionString())); // routines come with a new connection
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM sysobjects WHERE xtype = 'fn' AND name = 'testdoubleit'")), QStringLiteral("1"));
    connection.execute(QStringLiteral("IF exists(SELECT * FROM sysobjects WHERE xtype = 'fn' AND name = 'TestDoubleIt') "
                                      "DROP FUNCTION TestDoubleIt"));
    connection.execute(QStringLiteral("CREATE FUNCTION [dbo].[TestDoubleIt](@ID INT) RETURNS INT AS BEGIN "
                                      "DECLARE @res INT SET @res = @ID * 2 RETURN @res END"));
    EXPECT_EQ(value(QStringLiteral("SELECT dbo.TestDoubleIt(G_Count) FROM Guest WHERE G_ID = 2")), QStringLiteral("8"));
}

TEST_F(TsqlEngineTest, IfRunsItsStatementOrBlockByOneEvaluationOfTheCondition)
{
    const QString addZed = QStringLiteral("IF NOT EXISTS (SELECT * FROM Guest WHERE G_Name = 'Zed') INSERT INTO Guest (G_Name) VALUES ('Zed')");
    connection.execute(addZed);
    connection.execute(addZed);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Guest WHERE G_Name = 'zed'")), QStringLiteral("1"));

    // The first statement of the block makes the condition false; the second still runs.
    connection.execute(QStringLiteral("IF NOT EXISTS (SELECT * FROM Guest WHERE G_Name = 'Yan') BEGIN "
                                      "INSERT INTO Guest (G_Name) VALUES ('Yan') "
                                      "INSERT INTO Guest (G_Name) VALUES ('Yan2') END"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Guest WHERE G_Name LIKE 'Yan%'")), QStringLiteral("2"));

    const QString either = QStringLiteral("IF EXISTS (SELECT * FROM Guest WHERE G_Name = 'Carl') BEGIN "
                                          "UPDATE Guest SET G_Count = 10 WHERE G_Name = 'Carl'; DELETE Guest WHERE G_Name = 'Carl' END "
                                          "ELSE INSERT INTO Guest (G_Name, G_Count) VALUES ('Carl', 20)");
    connection.execute(either);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Guest WHERE G_Name = 'Carl'")), QStringLiteral("0"));
    connection.execute(either);
    EXPECT_EQ(value(QStringLiteral("SELECT G_Count FROM Guest WHERE G_Name = 'Carl'")), QStringLiteral("20"));

    connection.execute(QStringLiteral("IF (SELECT count(*) FROM Guest) > 100 DELETE FROM Guest"));
    EXPECT_NE(value(QStringLiteral("SELECT count(*) FROM Guest")), QStringLiteral("0"));
}

TEST_F(TsqlEngineTest, SerialNumberBatchRunsStatementByStatement)
{
    connection.executeNative(QStringLiteral("CREATE TABLE AutoSerialNo (ASN_TYPE text COLLATE NOCASE PRIMARY KEY, ASN_NO int)"));
    const QString batch = QStringLiteral(
        "begin tran\nset nocount on \n"
        "update AutoSerialNo with (serializable) set ASN_NO=ASN_NO+1 where ASN_TYPE='G_ID_Guest'\n"
        "if @@rowcount = 0  begin insert into AutoSerialNo  (ASN_NO,ASN_TYPE) select isnull(max(G_ID),0)+1,'G_ID_Guest' from Guest  end\n"
        "select  ASN_NO from AutoSerialNo where ASN_TYPE='G_ID_Guest'\n"
        "commit tran");
    EXPECT_EQ(value(batch), QStringLiteral("4"));
    EXPECT_EQ(value(batch), QStringLiteral("5"));
    EXPECT_FALSE(connection.inTransaction());

    // Inside a transaction of the caller the batch nests and is undone with it.
    connection.beginTransaction();
    EXPECT_EQ(value(batch), QStringLiteral("6"));
    connection.rollback();
    EXPECT_EQ(value(QStringLiteral("SELECT ASN_NO FROM AutoSerialNo")), QStringLiteral("5"));
}

TEST_F(TsqlEngineTest, BatchFailingInsideItsTransactionLeavesNoneOpen)
{
    EXPECT_THROW(connection.execute(QStringLiteral("begin tran\nupdate Guest set G_Count = 99 where G_ID = 1\n"
                                                   "update NoSuchTable set x = 1\ncommit tran")),
                 db::DbError);
    EXPECT_EQ(value(QStringLiteral("SELECT G_Count FROM Guest WHERE G_ID = 1")), QStringLiteral("2"));
    // The connection is usable for a transaction of its own, and the caller's transaction
    // is left to the caller when a statement inside it fails.
    connection.beginTransaction(true);
    connection.execute(QStringLiteral("update Guest set G_Count = 5 where G_ID = 1"));
    EXPECT_THROW(connection.execute(QStringLiteral("update NoSuchTable set x = 1")), db::DbError);
    connection.commit();
    EXPECT_EQ(value(QStringLiteral("SELECT G_Count FROM Guest WHERE G_ID = 1")), QStringLiteral("5"));
}

TEST_F(TsqlEngineTest, UpdateFromAndDeleteFormsChangeTheRightRows)
{
    connection.executeNative(QStringLiteral("CREATE TABLE Visit (V_ID int, G_ID int, V_Count int)"));
    connection.executeNative(QStringLiteral("INSERT INTO Visit VALUES (1, 1, 7), (2, 3, 9)"));
    const std::vector<std::pair<const char *, const char *>> updates = {
        {"Update Guest Set G_Count=V.V_Count From Guest G,Visit V  Where V.G_ID=G.G_ID And V.V_ID=1", "7|4|1"},
        {"UPDATE G SET G.G_Count = V.V_Count FROM Guest G INNER JOIN Visit V ON V.G_ID = G.G_ID WHERE V.V_ID = 2", "7|4|9"},
        {"UPDATE Guest SET G_Count = 0 FROM Visit WHERE Visit.G_ID = Guest.G_ID AND Visit.V_ID = 1", "0|4|9"},
        {"UPDATE Guest SET Guest.G_Count = 5 WHERE G_ID = 2", "0|5|9"},
    };
    for (const auto &[sql, expected] : updates) {
        SCOPED_TRACE(sql);
        connection.execute(str(sql));
        EXPECT_EQ(column(QStringLiteral("SELECT G_Count FROM Guest ORDER BY G_ID")).join(u'|'), str(expected));
    }
    EXPECT_EQ(connection.execute(QStringLiteral("DELETE Guest WHERE G_ID = 2")), 1);
    EXPECT_EQ(connection.execute(QStringLiteral("TRUNCATE TABLE Visit")), 2);
}

TEST_F(TsqlEngineTest, DdlFormsCreateWorkingObjects)
{
    const QString create = QStringLiteral(
        "IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialFood')) "
        "create TABLE SpecialFood (SF_ID numeric(12) identity(1,1) not null, SF_FoodNo varchar(6) not null, "
        "SF_FoodType tinyint not null, SF_Time datetime DEFAULT (getdate()), "
        "constraint PK_SpecialFood primary key nonclustered (SF_ID) WITH (PAD_INDEX = OFF) ON [PRIMARY]) ON [PRIMARY]");
    connection.execute(create);
    connection.execute(create); // the table exists: nothing runs
    connection.execute(QStringLiteral("INSERT INTO SpecialFood (SF_FoodNo, SF_FoodType) VALUES ('A01', 0)"));
    connection.execute(QStringLiteral("INSERT INTO SpecialFood (SF_FoodNo, SF_FoodType) VALUES ('b02', 1)"));
    EXPECT_EQ(value(QStringLiteral("Select @@IDENTITY AS NewID")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT SF_ID FROM SpecialFood WHERE SF_FoodNo = 'B02 '")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("SELECT LEN(SF_Time) FROM SpecialFood WHERE SF_ID = 1")), QStringLiteral("19"));

    connection.execute(QStringLiteral("IF NOT EXISTS (SELECT * FROM sys.indexes WHERE name = 'SpecialFood_No_index') "
                                      "CREATE NONCLUSTERED INDEX [SpecialFood_No_index] ON [dbo].[SpecialFood] ([SF_FoodNo] ASC) "
                                      "WITH (SORT_IN_TEMPDB = OFF) ON [PRIMARY]"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM sys.indexes WHERE name = 'SpecialFood_No_index'")), QStringLiteral("1"));
    connection.execute(QStringLiteral("DROP INDEX SpecialFood.SpecialFood_No_index"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM sys.indexes WHERE name = 'SpecialFood_No_index'")), QStringLiteral("0"));

    connection.execute(QStringLiteral("Alter Table SpecialFood Add SF_Note varchar(10), SF_Level integer not null default 3"));
    connection.execute(QStringLiteral("UPDATE SpecialFood SET SF_Note = 'Hot' WHERE SF_ID = 1"));
    EXPECT_EQ(value(QStringLiteral("SELECT SF_Level FROM SpecialFood WHERE SF_Note = 'HOT'")), QStringLiteral("3"));
}

TEST_F(TsqlEngineTest, LiteralsAndBracketedNamesAreNeverRewritten)
{
    const std::vector<ValueCase> cases = {
        {"SELECT 'WITH(NOLOCK) IsNull(a,b) TOP 5 GetDate() dbo.x @@IDENTITY [y] N''z'''",
         "WITH(NOLOCK) IsNull(a,b) TOP 5 GetDate() dbo.x @@IDENTITY [y] N'z'"},
        {"SELECT N'it''s'", "it's"},
        {"SELECT 'a--b' + '/*c*/'", "a--b/*c*/"},
        {"SELECT 'CONVERT(varchar, x, 23)'", "CONVERT(varchar, x, 23)"},
        {"SELECT ''''", "'"},
        {"SELECT G_Name AS [select top 1 IsNull(] FROM Guest WHERE G_ID = 1", "Alice"},
        {"SELECT [a]]b] FROM (SELECT 1 AS [a]]b]) T", "1"},
        {"SELECT [G\"x] FROM (SELECT 2 AS [G\"x]) T", "2"},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.tsql);
        EXPECT_EQ(value(str(c.tsql)), str(c.expected));
    }
    const db::ResultSet rs = connection.query(QStringLiteral("SELECT 1 AS [WITH(NOLOCK) dbo.TOP]"));
    EXPECT_EQ(rs.fields[0].name, QStringLiteral("WITH(NOLOCK) dbo.TOP"));
}

TEST(TsqlAdapterTest, RefusesWhatItCannotTranslateNamingTheConstruct)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        // malformed
        {"SELECT * FROM Guest WHERE (G_ID = 1", "Unbalanced parentheses"},
        {"SELECT * FROM Guest WHERE G_ID = 1)", "Unbalanced parentheses"},
        {"SELECT 'abc", "Unclosed quotation mark after the character string 'abc'."},
        {"IF EXISTS (SELECT 1 FROM Guest)", "without a statement"},
        {"BEGIN SELECT 1", "BEGIN without END"},
        {"SELECT 1 END", "END without BEGIN"},
        {"ELSE SELECT 1", "ELSE without IF"},
        {"SELECT TOP FROM Guest", "TOP without a row count"},
        // no translation
        {"SELECT TOP 10 PERCENT * FROM Guest", "PERCENT"},
        {"SELECT TOP 1 WITH TIES * FROM Guest ORDER BY G_ID", "WITH TIES"},
        {"UPDATE TOP (1) Guest SET G_Count = 1", "TOP"},
        {"SELECT * INTO Copy FROM Guest", "SELECT … INTO"},
        {"DECLARE @x int", "DECLARE"},
        {"EXEC sp_who", "EXEC"},
        {"SELECT * FROM Guest WHERE G_ID = @id", "@id"},
        {"SELECT FORMAT(G_Money, 'N2') FROM Guest", "FORMAT"},
        {"SELECT CONVERT(varchar, G_Time, 999) FROM Guest", "999 is not a valid style number"},
        {"SELECT CONVERT(xml, G_Name) FROM Guest", "xml"},
        {"SELECT CAST(G_Name AS uniqueidentifier) FROM Guest", "uniqueidentifier"},
        {"SELECT DATEADD(fortnight, 1, G_Date) FROM Guest", "fortnight"},
        {"SELECT DATEDIFF('d', G_Date, G_Date) FROM Guest", "DATEDIFF"},
        {"IF 1 = 1 IF 2 = 2 SELECT 1", "IF inside the body of another IF"},
        {"IF 1 = 1 BEGIN IF 2 = 2 SELECT 1 END", "IF inside the body of another IF"},
        {"SELECT * FROM sys.procedures", "sys.procedures"},
        {"SELECT * FROM Guest WITH (FORCESEEK)", "FORCESEEK"},
        {"CREATE PROCEDURE p AS SELECT 1", "CREATE PROCEDURE"},
        {"CREATE FUNCTION dbo.NoSuchNative() RETURNS int AS BEGIN RETURN 1 END", "NoSuchNative"},
        {"ALTER TABLE Guest ALTER COLUMN G_Name varchar(30)", "ALTER COLUMN"},
        {"ALTER TABLE Guest ADD CONSTRAINT DF_X DEFAULT 0 FOR G_Count", "ADD CONSTRAINT"},
        {"DELETE Guest FROM Guest INNER JOIN Visit ON Visit.G_ID = Guest.G_ID", "DELETE … FROM"},
        {"UPDATE Guest SET G_Count = 1 FROM Guest G LEFT JOIN Visit V ON V.G_ID = G.G_ID", "outer join"},
        {"SET DATEFIRST 1", "DATEFIRST"},
        {"BEGIN TRY SELECT 1 END TRY BEGIN CATCH END CATCH", "BEGIN TRY"},
        {"MERGE Guest USING Visit ON 1 = 1 WHEN MATCHED THEN DELETE;", "MERGE"},
        {"SELECT * FROM Guest G INNER JOIN Visit V ON G.G_ID *= V.G_ID", "*="},
        {"SELECT * FROM Guest G, Visit V WHERE G.G_ID *= G_Other", "qualified column"},
    };
    const ExpectedRefusals refused;
    for (const auto &[sql, fragment] : cases) {
        SCOPED_TRACE(sql);
        try {
            db::TsqlAdapter::adaptUncached(str(sql));
            ADD_FAILURE() << "no error";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
            EXPECT_TRUE(e.message().contains(str(fragment), Qt::CaseInsensitive)) << e.message().toStdString();
            EXPECT_EQ(e.sql(), str(sql));
        }
    }
}

TEST(TsqlAdapterTest, SplitsBatchesAndKeepsGuardsTogether)
{
    const db::AdaptedBatch batch = db::TsqlAdapter::adaptUncached(QStringLiteral(
        "SET NOCOUNT ON\nselect 1\nGO\nselect 2; "
        "IF NOT EXISTS (select 1 from Guest) BEGIN insert into Guest (G_ID) values (1) insert into Guest (G_ID) values (2) END "
        "ELSE update Guest set G_Count = 0\n"
        "select 3 union all\nselect 4"));
    ASSERT_EQ(batch.size(), 6);
    EXPECT_EQ(batch[0].sql, QStringLiteral("select 1"));
    EXPECT_EQ(batch[1].sql, QStringLiteral("select 2"));
    EXPECT_EQ(batch[2].guardSql, QStringLiteral("select 1 from Guest"));
    EXPECT_TRUE(batch[2].guardNegated);
    EXPECT_TRUE(batch[3].sharesGuard);
    EXPECT_TRUE(batch[3].guardNegated);
    EXPECT_TRUE(batch[4].sharesGuard);
    EXPECT_FALSE(batch[4].guardNegated);
    EXPECT_TRUE(batch[5].guardSql.isEmpty());
    EXPECT_FALSE(batch[5].sharesGuard);
    EXPECT_EQ(batch[5].sql, QStringLiteral("select 3 union all select 4"));
}

TEST(TsqlAdapterTest, CacheAnswersRepeatsAndStaysBounded)
{
    db::TsqlAdapter adapter;
    const QString board = QStringLiteral("Select Top 20 MT_ID From Master MT WITH(NOLock) Order By MT_ID");
    const db::AdaptedBatch first = adapter.adapt(board);
    EXPECT_EQ(&adapter.adapt(board), &adapter.adapt(board));
    EXPECT_EQ(adapter.adapt(board).front().sql, first.front().sql);

    for (int i = 0; i < 3 * db::TsqlAdapter::CacheLimit; ++i)
        adapter.adapt(QStringLiteral("SELECT %1").arg(i));
    EXPECT_LE(adapter.cachedCount(), 2 * db::TsqlAdapter::CacheLimit);
    EXPECT_EQ(adapter.adapt(board).front().sql, first.front().sql);

    // A statement that cannot be adapted fails every time.
    {
        const ExpectedRefusals refused;
        EXPECT_THROW(adapter.adapt(QStringLiteral("SELECT TOP 5 PERCENT 1")), db::DbError);
        EXPECT_THROW(adapter.adapt(QStringLiteral("SELECT TOP 5 PERCENT 1")), db::DbError);
    }
}
