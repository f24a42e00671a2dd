// What the T-SQL adapter refuses by name rather than handing the engine a statement it
// rejects or answers differently; what SQL Server refuses, refused in SQL Server's words (its
// messages as its documentation gives them: Msg 102/156 "Incorrect syntax near …", Msg 195
// "'…' is not a recognized built-in function name.", Msg 174/189 for a function's count of
// arguments, Msg 243 "Type … is not a defined system type.", Msg 448 "Invalid collation …",
// Msg 1033 for ORDER BY in a sub-query, Msg 8120, 207 and 145 for names bound against GROUP BY,
// the select list's aliases and DISTINCT, Msg 8117 for SUM and AVG of bit or text, Msg 191 for
// nesting); nested joins; module functions; inputs that once crashed the rewrite; the sort order
// of the NOCASE collation.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/TsqlAdapter.h"
#include "db/TsqlCatalog.h"
#include "db/TsqlCollation.h"
#include "db/TsqlNode.h"
#include "db/TsqlSchema.h"
#include "support/StatementRefusalWatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

QString repeated(const char *piece, int count)
{
    return utf8(piece).repeated(count);
}

// Adapting `sql` raises a Database error whose text names `fragment`.
void expectRefused(const QString &sql, const QString &fragment)
{
    SCOPED_TRACE(sql.left(120).toStdString());
    const ExpectedRefusals refused;
    try {
        db::TsqlAdapter::adaptUncached(sql);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
        EXPECT_TRUE(e.message().contains(fragment, Qt::CaseInsensitive)) << e.message().left(300).toStdString();
    }
}

// An embedded database with a few small tables of its own.
class RefusalsEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile touch(file());
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
        touch.close();
        ASSERT_TRUE(connection.open(db::Schema::connectionStringFor(file()))) << connection.lastError().toStdString();
    }

    QString file() const { return m_dir.filePath(QStringLiteral("refusals.db")); }

    void native(const char *sql) { connection.executeNative(utf8(sql)); }

    // Every row of a query, its columns joined with "|", NULL as "-".
    QStringList rows(const QString &tsql)
    {
        const db::ResultSet rs = connection.query(tsql);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << (rs.at(r, c).isNull() ? QStringLiteral("-") : rs.at(r, c).toString());
            out << cells.join(u'|');
        }
        return out;
    }

    QTemporaryDir m_dir;
    db::Connection connection;
};

struct RefusalCase
{
    const char *tsql;
    const char *fragment;
};

} // namespace

// Constructs SQLite has no form for, which used to reach it and fail with a bare syntax error.
TEST(TsqlRefusalsTest, RefusesConstructsByName)
{
    const RefusalCase cases[] = {
        {"SELECT * FROM #Rooms", "#Rooms"},
        {"CREATE TABLE #Work (a int)", "#Work"},
        {"INSERT INTO [#Work] (a) VALUES (1)", "#Work"},
        {"SELECT * FROM (SELECT R_No, R_Type FROM Room) s PIVOT (count(R_No) FOR R_Type IN ([1], [2])) p", "PIVOT"},
        {"SELECT * FROM t UNPIVOT (v FOR c IN (a, b)) u", "UNPIVOT"},
        {"INSERT INTO Guest (G_Name) OUTPUT INSERTED.G_ID VALUES ('a')", "OUTPUT"},
        {"DELETE FROM Guest OUTPUT deleted.G_ID WHERE G_ID = 1", "OUTPUT"},
        {"SELECT G_Name FROM Guest FOR XML PATH('')", "FOR XML"},
        {"SELECT G_Name FROM Guest FOR JSON AUTO", "FOR JSON"},
        {"SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'Guest'", "INFORMATION_SCHEMA"},
        {"SELECT * FROM Guest WHERE G_ID IN (SELECT G_ID FROM [INFORMATION_SCHEMA].[TABLES])", "INFORMATION_SCHEMA"},
        {"SELECT dbo.GetKZ_GQ(1, '2017-01-01', '2017-01-02')", "dbo.GetKZ_GQ"},
        {"UPDATE Room SET R_Sum = dbo.RoomSum(R_No)", "dbo.RoomSum"},
        {"IF dbo.RoomSum('101') > 0 SELECT 1", "dbo.RoomSum"},
        {"CREATE FUNCTION dbo.GetKZ_GQ(@VCM_ID int, @BEGIN datetime, @END datetime) RETURNS int AS BEGIN RETURN 0 END",
         "CREATE FUNCTION GetKZ_GQ"},
        {"DROP FUNCTION dbo.GetKZ_GQ", "DROP FUNCTION GetKZ_GQ"},
        {"SELECT * FROM A JOIN B ON A.x = B.x JOIN C", "JOIN without ON"},
    };
    for (const RefusalCase &c : cases)
        expectRefused(utf8(c.tsql), utf8(c.fragment));
}

// Inputs found by fuzzing that crashed the rewrite or reached the engine as text it rejects.
TEST(TsqlRefusalsTest, EmptyItemsAndArgumentsAreRefused)
{
    const RefusalCase cases[] = {
        {"UPDATE t SET a=1 FROM ,t", "Empty item"},
        {"UPDATE t SET a=1 FROM t,,u", "Empty item"},
        {"UPDATE t SET a=1 FROM t,", "Empty item"},
        {"UPDATE t SET a=1 FROM", "UPDATE … FROM"},
        {"ALTER TABLE t ADD a int,", "Empty item"},
        {"ALTER TABLE t DROP COLUMN a,", "Empty item"},
        {"ALTER TABLE t DROP COLUMN", "ALTER TABLE"},
        {"SELECT CONVERT(datetime, ,120)", "call of CONVERT"},
        {"SELECT IsNull(G_Name, ) FROM Guest", "call of IsNull"},
        {"SELECT dbo.GetKZ_GQ(1, , 2)", "call of GetKZ_GQ"},
        {"SELECT SUBSTRING(,1,2)", "call of SUBSTRING"},
        {"SELECT a, FROM t", "Empty item"},
        {"SELECT , a FROM t", "Empty item"},
        {"SELECT a FROM t ORDER BY a,", "Empty item"},
        {"SELECT a FROM t WHERE a IN (1,,2)", "Empty item"},
        {"INSERT INTO t (a,,b) VALUES (1, 2)", "Empty item"},
        {"INSERT INTO t (a, b) VALUES (1, 2),", "Empty item"},
        {"CREATE TABLE t (a int,)", "Empty item"},
        {"SELECT a FROM t GROUP BY a, ORDER BY a", "Empty item"},
        {"UPDATE t SET a=1 FROM t JOIN u ON", "ON without a condition"},
        {"WITH(NOLOCK) ", "table hints alone"},
        {"DROP INDEX t.", "DROP INDEX"},
    };
    for (const RefusalCase &c : cases)
        expectRefused(utf8(c.tsql), utf8(c.fragment));
}

// Nesting is bounded once, where the tree is built, so that no recursive walk of it can run
// out of stack; SQL Server itself stops at 32 nested sub-queries. Past the limits a statement is
// refused as SQL Server refuses it (Msg 191).
TEST(TsqlRefusalsTest, NestingBeyondTheLimitsIsRefusedNotOverflowed)
{
    const int depth = db::TsqlTree::MaxNestingDepth;
    expectRefused(QStringLiteral("SELECT ") + repeated("(", 35000) + QStringLiteral("1") + repeated(")", 35000),
                  QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query or break it up "
                                 "into smaller queries."));
    expectRefused(QStringLiteral("SELECT ") + repeated("(", 35000) + QStringLiteral("1") + repeated(")", 35000),
                  QStringLiteral("parentheses deeper than"));
    expectRefused(QStringLiteral("SELECT ") + repeated("(", 35000), QStringLiteral("parentheses deeper than"));
    expectRefused(repeated("BEGIN ", 35000) + QStringLiteral("SELECT 1"), QStringLiteral("BEGIN … END blocks deeper than"));
    expectRefused(QStringLiteral("SELECT * FROM a") + repeated(" JOIN a", 35000) + repeated(" ON 1 = 1", 35000),
                  QStringLiteral("joins deeper than"));
    expectRefused(QStringLiteral("SELECT ") + repeated("(", depth + 1) + QStringLiteral("1") + repeated(")", depth + 1),
                  QStringLiteral("parentheses deeper than"));
    EXPECT_NO_THROW(db::TsqlAdapter::adaptUncached(QStringLiteral("SELECT ") + repeated("(", depth) + QStringLiteral("1")
                                                   + repeated(")", depth)));

    const auto nestedSelects = [](int levels) {
        return QStringLiteral("SELECT 1 WHERE 1 IN ") + repeated("(SELECT 1 WHERE 1 IN ", levels - 1)
            + QStringLiteral("(SELECT 1)") + repeated(")", levels - 1);
    };
    EXPECT_NO_THROW(db::TsqlAdapter::adaptUncached(nestedSelects(db::TsqlTree::MaxSubqueryDepth)));
    expectRefused(nestedSelects(db::TsqlTree::MaxSubqueryDepth + 1), QStringLiteral("sub-queries deeper than"));
}

// Every recursion of the adapter counts toward one limit: a run of prefix operators nests as a
// parenthesis does (the type pass once called itself per sign, so that about 10 700 signs ran
// out of stack and fewer took time growing with their square), and so does CASE … END, and a run
// of binary operators that each wrap the run so far. Refused with Msg 191, at once.
TEST(TsqlRefusalsTest, EveryKindOfNestingCountsTowardOneLimit)
{
    const int depth = db::TsqlTree::MaxNestingDepth;
    const QString tooDeep = QStringLiteral("nested too deeply");
    // ("--" would open a comment: minus signs stand apart)
    for (const char *sign : {"- ", "+", "~", "-+~", "+-~", "NOT "}) {
        SCOPED_TRACE(sign);
        expectRefused(QStringLiteral("SELECT ") + repeated(sign, 10700) + QStringLiteral("1"), tooDeep);
        expectRefused(QStringLiteral("SELECT 1 WHERE ") + repeated(sign, 10700) + QStringLiteral("1 = 1"), tooDeep);
    }
    EXPECT_NO_THROW(db::TsqlAdapter::adaptUncached(QStringLiteral("SELECT ") + repeated("- ", depth) + QStringLiteral("1")));
    expectRefused(QStringLiteral("SELECT ") + repeated("- ", depth + 1) + QStringLiteral("1"), tooDeep);
    // signs inside parentheses count with them
    expectRefused(QStringLiteral("SELECT ") + repeated("(", depth / 2) + repeated("~", depth / 2 + 1) + QStringLiteral("1")
                      + repeated(")", depth / 2),
                  tooDeep);
    EXPECT_NO_THROW(db::TsqlAdapter::adaptUncached(QStringLiteral("SELECT ") + repeated("-(", depth / 2) + QStringLiteral("1")
                                                   + repeated(")", depth / 2)));
    expectRefused(QStringLiteral("SELECT ") + repeated("CASE WHEN 1 = 1 THEN ", depth + 1) + QStringLiteral("1")
                      + repeated(" END", depth + 1),
                  tooDeep);
    EXPECT_NO_THROW(db::TsqlAdapter::adaptUncached(QStringLiteral("SELECT ") + repeated("CASE WHEN 1 = 1 THEN ", 20)
                                                   + QStringLiteral("1") + repeated(" END", 20)));
    // each int addition wraps the sum so far in its range check
    expectRefused(QStringLiteral("SELECT 1") + repeated(" + 1", 20000), tooDeep);
    EXPECT_NO_THROW(db::TsqlAdapter::adaptUncached(QStringLiteral("SELECT 1") + repeated(" + 1", depth)));
}

// Adapting `sql` with `schema` raises a Database error whose text is `message` (after which the
// adapter may name the construct).
void expectRefusedWith(const QString &sql, const db::TsqlSchema &schema, const QString &message)
{
    SCOPED_TRACE(sql.toStdString());
    const ExpectedRefusals refused;
    try {
        db::TsqlAdapter::adaptUncached(sql, &schema);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith(message)) << e.message().toStdString();
    }
}

db::TsqlSchema groupingSchema()
{
    db::TsqlSchema schema;
    const char *const columns[][3] = {
        {"Master", "MT_ID", "varchar(20)"}, {"Master", "R_No", "varchar(10)"}, {"Master", "MT_Note", "text"},
        {"Master", "MT_ManCount", "int"},   {"Master", "MT_Date", "date"},     {"Master", "MT_FoodMoney", "money"},
        {"Master", "MT_IFVIP", "bit"},      {"Folio", "F_ID", "int"},           {"Folio", "MT_ID", "varchar(20)"},
        {"Folio", "F_Price", "money"},      {"OK_Room", "R_No", "varchar(10)"},
    };
    for (const auto &column : columns)
        schema.addColumn(utf8(column[0]), utf8(column[1]), utf8(column[2]));
    return schema;
}

// What SQL Server refuses when it binds a query, before it runs: a column neither grouped nor
// aggregated (Msg 8120), a select-list alias where only columns stand (Msg 207), ORDER BY
// outside the select list of SELECT DISTINCT (Msg 145), SUM or AVG of bit or text (Msg 8117:
// "SUM (Transact-SQL)" takes exact or approximate numbers "except for the bit data type").
TEST(TsqlRefusalsTest, WhatSqlServerRefusesWhenItBindsIsRefusedInItsWords)
{
    const db::TsqlSchema schema = groupingSchema();
    const QString notGrouped = QStringLiteral(
        "Column '%1' is invalid in the %2 because it is not contained in either an aggregate function or the GROUP BY clause.");
    const struct
    {
        const char *tsql;
        QString message;
    } cases[] = {
        {"SELECT R_No, MT_Note, Count(*) FROM Master GROUP BY R_No", notGrouped.arg(utf8("Master.MT_Note"), utf8("select list"))},
        {"SELECT M.R_No, Sum(MT_ManCount) FROM Master M", notGrouped.arg(utf8("Master.R_No"), utf8("select list"))},
        {"SELECT R_No, MT_ManCount + 1 FROM Master GROUP BY R_No", notGrouped.arg(utf8("Master.MT_ManCount"), utf8("select list"))},
        {"SELECT Left(MT_ID, 2), Count(*) FROM Master GROUP BY Left(MT_ID, 1)", notGrouped.arg(utf8("Master.MT_ID"), utf8("select list"))},
        {"SELECT R_No FROM Master GROUP BY R_No HAVING MT_ManCount > 1", notGrouped.arg(utf8("Master.MT_ManCount"), utf8("HAVING clause"))},
        {"SELECT R_No FROM Master GROUP BY R_No ORDER BY MT_Note", notGrouped.arg(utf8("Master.MT_Note"), utf8("ORDER BY clause"))},
        {"SELECT Count(*) FROM Master ORDER BY R_No", notGrouped.arg(utf8("Master.R_No"), utf8("ORDER BY clause"))},
        {"SELECT T.R_No FROM (SELECT R_No, MT_Note FROM Master GROUP BY R_No) T",
         notGrouped.arg(utf8("Master.MT_Note"), utf8("select list"))},
        {"SELECT R_No, (SELECT F.F_ID FROM Folio F WHERE F.F_Price > Sum(M.MT_FoodMoney)) FROM Master M GROUP BY R_No HAVING Count(*) > 0 "
         "AND Max(MT_ID) IN (SELECT F_ID FROM Folio GROUP BY MT_ID)",
         notGrouped.arg(utf8("Folio.F_ID"), utf8("select list"))},
        {"SELECT MT_ManCount * 2 AS Twice FROM Master WHERE Twice > 2", utf8("Invalid column name 'Twice'.")},
        {"SELECT R_No AS Room, Count(*) FROM Master GROUP BY Room", utf8("Invalid column name 'Room'.")},
        {"SELECT Sum(MT_ManCount) Total FROM Master GROUP BY R_No HAVING Total > 1", utf8("Invalid column name 'Total'.")},
        {"SELECT Guests = MT_ManCount FROM Master WHERE Guests > 1", utf8("Invalid column name 'Guests'.")},
        {"SELECT DISTINCT R_No FROM Master ORDER BY MT_Note",
         utf8("ORDER BY items must appear in the select list if SELECT DISTINCT is specified.")},
        {"SELECT DISTINCT Left(R_No, 1) FROM Master ORDER BY R_No",
         utf8("ORDER BY items must appear in the select list if SELECT DISTINCT is specified.")},
        {"SELECT Sum(MT_IFVIP) FROM Master", utf8("Operand data type bit is invalid for sum operator.")},
        {"SELECT Avg(MT_IFVIP) FROM Master", utf8("Operand data type bit is invalid for avg operator.")},
        {"SELECT Sum(R_No) FROM Master", utf8("Operand data type varchar is invalid for sum operator.")},
        {"SELECT Avg(DISTINCT MT_Note) FROM Master", utf8("Operand data type varchar is invalid for avg operator.")},
    };
    for (const auto &c : cases)
        expectRefusedWith(utf8(c.tsql), schema, c.message);
}

// The same rules where SQL Server lets a query pass: nothing is refused.
TEST(TsqlRefusalsTest, GroupedQueriesSqlServerRunsStillRun)
{
    const db::TsqlSchema schema = groupingSchema();
    const char *statements[] = {
        "SELECT R_No, Count(*) N FROM Master GROUP BY R_No ORDER BY N DESC, R_No",
        "SELECT M.R_No, Count(*) FROM Master M GROUP BY R_No ORDER BY M.R_No",
        "SELECT Left(R_No, 1), Count(*) FROM Master GROUP BY Left(R_No, 1) ORDER BY Left(R_No, 1)",
        "SELECT Convert(varchar(10), MT_Date, 120) D, Sum(MT_FoodMoney) FROM Master GROUP BY Convert(varchar(10), MT_Date, 120) ORDER BY 1",
        "SELECT R_No + '#' + R_No, DateAdd(day, 1, MT_Date) FROM Master GROUP BY R_No, MT_Date",
        "SELECT Case When Sum(MT_ManCount) > 2 Then 'many' Else R_No End FROM Master GROUP BY R_No",
        "SELECT IsNull(Sum(MT_ManCount), 0), Count(Distinct R_No) FROM Master WHERE R_No IN (SELECT R_No FROM OK_Room)",
        "SELECT MT_ID, (SELECT Sum(F_Price) + M.MT_FoodMoney FROM Folio F WHERE F.MT_ID = M.MT_ID) FROM Master M",
        "SELECT R_No, Count(*) FROM Master GROUP BY R_No UNION ALL SELECT 'x', 0 ORDER BY 1",
        "SELECT T.R_No, T.N FROM (SELECT R_No, Count(*) N FROM Master GROUP BY R_No) T WHERE T.N > 1 ORDER BY N",
        "SELECT Row_Number() OVER (ORDER BY MT_ID) N, MT_ID FROM Master",
        "SELECT Sum(Case When MT_IFVIP = 1 Then 1 Else 0 End), Sum(Convert(int, MT_IFVIP)), Count(MT_IFVIP) FROM Master",
        "SELECT DISTINCT R_No FROM Master ORDER BY R_No",
        "SELECT DISTINCT M.R_No Room FROM Master M ORDER BY Room DESC",
        "SELECT DISTINCT M.R_No, MT_Date FROM Master M ORDER BY 2, R_No",
        "SELECT MT_ManCount AS R_No FROM Master WHERE R_No = 'V01'",
        "SELECT T.Guests FROM (SELECT MT_ManCount AS Guests FROM Master) T WHERE Guests > 1",
        "SELECT MT_ManCount AS Guests FROM Master ORDER BY Guests",
        "INSERT INTO Folio (F_ID, MT_ID) SELECT Max(MT_ManCount), MT_ID FROM Master GROUP BY MT_ID",
        "UPDATE Master SET MT_FoodMoney = (SELECT Sum(F_Price) FROM Folio F WHERE F.MT_ID = Master.MT_ID)",
    };
    for (const char *statement : statements) {
        SCOPED_TRACE(statement);
        try {
            db::TsqlAdapter::adaptUncached(utf8(statement), &schema);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// Adapting `sql` raises no error.
void expectAdapted(const QString &sql)
{
    SCOPED_TRACE(sql.left(120).toStdString());
    try {
        db::TsqlAdapter::adaptUncached(sql);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
}

// SQLite's own grammar, which the engine would run and SQL Server stops with a syntax error:
// refused with SQL Server's message, naming the construct.
TEST(TsqlRefusalsTest, SqliteGrammarIsRefusedInSqlServersWords)
{
    const RefusalCase cases[] = {
        {"SELECT MT_ID FROM Master ORDER BY MT_ID LIMIT 10", "Incorrect syntax near 'LIMIT'."},
        {"SELECT MT_ID FROM Master LIMIT 10 OFFSET 20", "Incorrect syntax near 'LIMIT'."},
        {"SELECT R_No || '*' FROM Master", "Incorrect syntax near '||'."},
        {"SELECT MT_ID FROM Master WHERE MT_ID == 'A1'", "Incorrect syntax near '=='."},
        {"SELECT MT_ID FROM Master WHERE R_No GLOB 'V*'", "Incorrect syntax near 'GLOB'."},
        {"SELECT MT_ID FROM Master WHERE R_No NOT GLOB 'V*'", "Incorrect syntax near 'GLOB'."},
        {"SELECT MT_ID FROM Master WHERE R_No REGEXP '^V'", "Incorrect syntax near 'REGEXP'."},
        {"SELECT MT_ID FROM Master WHERE R_No MATCH 'V'", "Incorrect syntax near 'MATCH'."},
        {"SELECT MT_ID FROM Master WHERE MT_Note IS 'x'", "Incorrect syntax near the keyword 'IS'."},
        {"SELECT MT_ID FROM Master WHERE MT_ManCount IS NOT 2", "Incorrect syntax near the keyword 'IS'."},
        {"SELECT MT_ID FROM Master WHERE MT_Note ISNULL", "Incorrect syntax near 'ISNULL'."},
        {"SELECT MT_ID FROM Master WHERE MT_Note NOTNULL", "Incorrect syntax near 'NOTNULL'."},
        {"SELECT MT_ID FROM Master WHERE MT_Note NOT NULL", "Incorrect syntax near the keyword 'NULL'."},
        {"SELECT MT_ManCount << 2 FROM Master", "Incorrect syntax near '<<'."},
        {"SELECT MT_ManCount >> 1 FROM Master", "Incorrect syntax near '>>'."},
        {"SELECT MT_Note -> '$.a' FROM Master", "Incorrect syntax near '->'."},
        {"SELECT MT_Note ->> '$.a' FROM Master", "Incorrect syntax near '->'."},
        {"SELECT MT_ID FROM Master WHERE MT_ID = ?1", "Incorrect syntax near '?1'."},
        {"SELECT MT_ID FROM Master WHERE MT_ID = :1", "Incorrect syntax near ':'."},
        {"SELECT `MT_ID` FROM Master", "Incorrect syntax near '`'."},
        {"SELECT $name", "Incorrect syntax near '$'."},
        {"DELETE FROM Master WHERE MT_ID = 'A1' RETURNING MT_ID", "Incorrect syntax near 'RETURNING'."},
        {"DELETE FROM Master WHERE MT_ID = 'A1' RETURNING *", "Incorrect syntax near 'RETURNING'."},
        {"UPDATE Master SET R_No = 'V01' RETURNING *", "Incorrect syntax near 'RETURNING'."},
        {"INSERT INTO Master (MT_ID) VALUES ('A1') ON CONFLICT DO NOTHING", "Incorrect syntax near 'CONFLICT'."},
        {"INSERT INTO Master (MT_ID) VALUES ('A1') ON CONFLICT (MT_ID) DO UPDATE SET R_No = 'V01'",
         "Incorrect syntax near 'CONFLICT'."},
        {"INSERT OR REPLACE INTO Master (MT_ID) VALUES ('A1')", "Incorrect syntax near the keyword 'OR'."},
        {"INSERT OR IGNORE INTO Master (MT_ID) VALUES ('A1')", "Incorrect syntax near the keyword 'OR'."},
        {"UPDATE OR IGNORE Master SET R_No = 'V01'", "Incorrect syntax near the keyword 'OR'."},
        {"WITH RECURSIVE n(i) AS (SELECT 1) SELECT i FROM n", "Incorrect syntax near 'RECURSIVE'."},
        {"SELECT MT_ID FROM Master ORDER BY MT_Note NULLS LAST", "Incorrect syntax near 'NULLS'."},
        {"SELECT MT_ID FROM Master NATURAL JOIN Folio", "Incorrect syntax near 'NATURAL'."},
        {"SELECT M.MT_ID FROM Master M JOIN Folio F USING (MT_ID)", "Incorrect syntax near the keyword 'USING'."},
        {"SELECT MT_ID FROM Master INDEXED BY ix WHERE MT_ID = 'A1'", "Incorrect syntax near 'INDEXED'."},
        {"SELECT MT_ID FROM Master NOT INDEXED", "Incorrect syntax near 'INDEXED'."},
        {"SELECT count(*) FILTER (WHERE MT_ManCount > 2) FROM Master", "Incorrect syntax near 'FILTER'."},
        {"SELECT MT_ID FROM Master WHERE (MT_ID, R_No) = ('A1', 'V01')", "Incorrect syntax near ','."},
        {"SELECT MT_ID FROM Master WHERE R_No IN Room", "Incorrect syntax near 'Room'."},
        {"SELECT MT_ID FROM Master WHERE R_No IN ()", "Incorrect syntax near ')'."},
        {"SELECT MT_ID FROM Master WHERE R_No = 'v01' COLLATE NOCASE", "Invalid collation 'NOCASE'."},
        {"SELECT MT_ID FROM Master ORDER BY R_No COLLATE BINARY", "Invalid collation 'BINARY'."},
        {"SELECT MT_ID FROM Master WHERE MT_Date = CURRENT_DATE", "Invalid column name 'CURRENT_DATE'."},
        {"SELECT CAST(MT_ManCount AS BLOB) FROM Master", "Type BLOB is not a defined system type."},
        {"SELECT CONVERT(boolean, MT_ManCount) FROM Master", "Type boolean is not a defined system type."},
        // statements T-SQL does not have
        {"PRAGMA foreign_keys = ON", "PRAGMA statements are not supported"},
        {"ATTACH DATABASE 'other.db' AS other", "ATTACH statements are not supported"},
        {"REPLACE INTO Master (MT_ID) VALUES ('A1')", "REPLACE statements are not supported"},
        {"VACUUM", "VACUUM statements are not supported"},
        {"EXPLAIN QUERY PLAN SELECT 1", "EXPLAIN statements are not supported"},
        {"VALUES (1), (2)", "VALUES statements are not supported"},
    };
    for (const RefusalCase &c : cases)
        expectRefused(utf8(c.tsql), utf8(c.fragment));
}

// The same words where they are T-SQL's: nothing is refused.
TEST(TsqlRefusalsTest, TsqlOfTheSameWordsStillRuns)
{
    const char *statements[] = {
        "SELECT MT_ID FROM Master WHERE MT_Note IS NULL OR R_No IS NOT NULL",
        "SELECT MT_ID, MT_Note Limit FROM Master",
        "SELECT MT_ID FROM Master WHERE MT_ManCount !< 2 AND MT_ManCount !> 9",
        "SELECT MT_ID FROM Master WHERE R_No IN ('V01', 'V02') AND MT_ID NOT IN (SELECT MT_ID FROM Folio)",
        "SELECT MT_ID FROM Master WHERE R_No = 'v01' COLLATE Chinese_PRC_CI_AS",
        "SELECT CURRENT_TIMESTAMP",
        "SELECT MT_ManCount & 6, MT_ManCount | 1, MT_ManCount ^ 3, ~MT_ManCount FROM Master",
        "CREATE TABLE RefusalProbe (a int NOT NULL, b varchar(10) DEFAULT (''), c numeric(10, 2), d datetime DEFAULT getdate())",
        "ALTER TABLE RefusalProbe ADD e varchar(20) NOT NULL DEFAULT ''",
        "SELECT TOP 5 MT_ID FROM Master ORDER BY MT_ID",
        "SELECT * FROM (SELECT TOP 3 MT_ID FROM Master ORDER BY MT_ID DESC) T",
        "WITH Bills (Id) AS (SELECT MT_ID FROM Master) SELECT Id FROM Bills",
        "SELECT CONVERT(varchar(10), MT_Date, 120), CAST(MT_ManCount AS numeric(10, 2)), CAST(R_No AS char(4)) FROM Master",
        "SELECT CONVERT(varchar(100), GETDATE(), 20) AS curTime",
        "SELECT Char(65) + Convert(char(5), 'a') + Space(2) + Replicate('-', 3)",
        "SELECT DataLength(R_No), Unicode(R_No), Abs(MT_ManCount) FROM Master",
        "SELECT Count(*), Count(Distinct R_No), Sum(MT_ManCount), Avg(MT_ManCount), Min(R_No), Max(R_No) FROM Master",
        "SELECT ROW_NUMBER() OVER (ORDER BY MT_ID) N FROM Master",
        "UPDATE Master SET R_No = (SELECT TOP 1 R_No FROM OK_Room ORDER BY R_OrderNum, R_No), MT_Note = (SELECT Max(R_Name) FROM OK_Room)",
        "SELECT MT_ID FROM Master WHERE (SELECT Count(*) FROM Folio F WHERE F.MT_ID = Master.MT_ID AND F.F_Flag IN ('N', 'F')) = 2",
    };
    for (const char *statement : statements)
        expectAdapted(utf8(statement));
}

// A function T-SQL does not know, or a known one with the wrong count of arguments, is refused
// with SQL Server's message; one SQL Server has but the engine cannot answer as it does, by name.
TEST(TsqlRefusalsTest, FunctionCallsAreCheckedAsSqlServerChecksThem)
{
    const RefusalCase cases[] = {
        {"SELECT substr(R_No, 1, 2) FROM Master", "'substr' is not a recognized built-in function name."},
        {"SELECT instr(R_No, 'V') FROM Master", "'instr' is not a recognized built-in function name."},
        {"SELECT ifnull(MT_Note, '') FROM Master", "'ifnull' is not a recognized built-in function name."},
        {"SELECT length(R_No) FROM Master", "'length' is not a recognized built-in function name."},
        {"SELECT printf('%d', MT_ManCount) FROM Master", "'printf' is not a recognized built-in function name."},
        {"SELECT strftime('%Y', MT_Date) FROM Master", "'strftime' is not a recognized built-in function name."},
        {"SELECT date(MT_Date, '+1 day') FROM Master", "'date' is not a recognized built-in function name."},
        {"SELECT datetime('now')", "'datetime' is not a recognized built-in function name."},
        {"SELECT julianday(MT_Date) FROM Master", "'julianday' is not a recognized built-in function name."},
        {"SELECT group_concat(R_No) FROM Master", "'group_concat' is not a recognized built-in function name."},
        {"SELECT typeof(R_No) FROM Master", "'typeof' is not a recognized built-in function name."},
        {"SELECT total(MT_ManCount) FROM Master", "'total' is not a recognized built-in function name."},
        {"SELECT GetVipBirthDay('2000-01-01')", "'GetVipBirthDay' is not a recognized built-in function name."},
        {"SELECT max(MT_ManCount, 3) FROM Master", "The max function requires 1 argument(s)."},
        {"SELECT IsNull(MT_Note) FROM Master", "The isnull function requires 2 argument(s)."},
        {"SELECT Left(R_No) FROM Master", "The left function requires 2 argument(s)."},
        {"SELECT GetDate(1)", "The getdate function requires 0 argument(s)."},
        {"SELECT DateAdd(day, 1) FROM Master", "The dateadd function requires 3 argument(s)."},
        {"SELECT Substring(R_No, 2) FROM Master", "The substring function requires 3 argument(s)."},
        {"SELECT Round(MT_ManCount) FROM Master", "The round function requires 2 to 3 arguments."},
        {"SELECT Round(MT_ManCount, 1, 0, 1) FROM Master", "The round function requires 2 to 3 arguments."},
        {"SELECT Coalesce(MT_Note) FROM Master", "The coalesce function requires at least 2 arguments."},
        {"SELECT Stuff(R_No, 1, 1) FROM Master", "The stuff function requires 4 argument(s)."},
        {"SELECT Format(MT_ManCount, 'N2') FROM Master", "The function Format is not supported"},
        {"SELECT Floor(MT_ManCount / 2.0) FROM Master", "The function Floor is not supported"},
        {"SELECT IIf(MT_ManCount > 2, 'a') FROM Master", "The iif function requires 3 argument(s)."},
        {"SELECT EoMonth(MT_Date) FROM Master", "The function EoMonth is not supported"},
    };
    for (const RefusalCase &c : cases)
        expectRefused(utf8(c.tsql), utf8(c.fragment));
}

// T-SQL the engine cannot answer as SQL Server does: refused by name, never a bare error.
TEST(TsqlRefusalsTest, TsqlTheEngineCannotAnswerIsRefusedByName)
{
    const RefusalCase cases[] = {
        {"SELECT R_No, Sum(MT_ManCount) FROM Master GROUP BY R_No WITH ROLLUP", "GROUP BY … WITH ROLLUP is not supported"},
        {"SELECT R_No, Sum(MT_ManCount) FROM Master GROUP BY R_No WITH CUBE", "GROUP BY … WITH CUBE is not supported"},
        {"SELECT R_No, Sum(MT_ManCount) FROM Master GROUP BY ROLLUP (R_No)", "GROUP BY ROLLUP(…) is not supported"},
        {"SELECT R_No, Sum(MT_ManCount) FROM Master GROUP BY GROUPING SETS ((R_No), ())", "GROUPING SETS is not supported"},
        {"SELECT MT_ID FROM Master ORDER BY MT_ID OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY", "OFFSET … FETCH is not supported"},
        {"SELECT MT_ID FROM Master WHERE MT_Note IS DISTINCT FROM R_No", "IS [NOT] DISTINCT FROM is not supported"},
        {"SELECT CONVERT(int, $2.50)", "Money constants ($12.50) are not supported"},
    };
    for (const RefusalCase &c : cases)
        expectRefused(utf8(c.tsql), utf8(c.fragment));
}

// SQL Server's Msg 1033: ORDER BY in a sub-query, derived table, common table expression or view
// needs TOP.
TEST(TsqlRefusalsTest, OrderByInASubqueryNeedsTop)
{
    const char *message = "The ORDER BY clause is invalid in views, inline functions, derived tables, subqueries, and common "
                          "table expressions, unless TOP, OFFSET or FOR XML is also specified.";
    for (const char *statement : {
             "SELECT * FROM (SELECT MT_ID FROM Master ORDER BY MT_ID) T",
             "SELECT MT_ID FROM Master WHERE R_No IN (SELECT R_No FROM OK_Room ORDER BY R_OrderNum)",
             "SELECT (SELECT Max(R_No) FROM OK_Room ORDER BY 1)",
             "WITH Bills AS (SELECT MT_ID FROM Master ORDER BY MT_ID) SELECT * FROM Bills",
             "CREATE VIEW BillIds AS SELECT MT_ID FROM Master ORDER BY MT_ID",
             "IF EXISTS (SELECT MT_ID FROM Master ORDER BY MT_ID) SELECT 1",
         })
        expectRefused(utf8(statement), utf8(message));
    expectAdapted(utf8("SELECT * FROM (SELECT TOP 2 MT_ID FROM Master ORDER BY MT_ID) T ORDER BY MT_ID"));
    expectAdapted(utf8("SELECT * FROM (SELECT DISTINCT TOP 10 R_No FROM Master ORDER BY R_No) T"));
}

TEST_F(RefusalsEngineTest, NestedJoinsAnswerAsSqlServerPairsThem)
{
    native("CREATE TABLE A (id int, x text)");
    native("CREATE TABLE B (id int, y text)");
    native("CREATE TABLE C (id int, z text)");
    native("INSERT INTO A VALUES (1, 'a1'), (2, 'a2'), (3, 'a3')");
    native("INSERT INTO B VALUES (1, 'b1'), (2, 'b2')");
    native("INSERT INTO C VALUES (1, 'c1')");
    // B INNER JOIN C is the right side of A's LEFT JOIN: a2 keeps its row without b2, whose C
    // is missing; a3 has no B at all.
    EXPECT_EQ(rows(QStringLiteral("SELECT A.x, B.y, C.z FROM A LEFT JOIN B INNER JOIN C ON B.id = C.id ON A.id = B.id "
                                  "ORDER BY A.x")),
              QStringList({"a1|b1|c1", "a2|-|-", "a3|-|-"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT A.x, B.y, C.z FROM A INNER JOIN B LEFT JOIN C ON B.id = C.id ON A.id = B.id "
                                  "ORDER BY A.x")),
              QStringList({"a1|b1|c1", "a2|b2|-"}));
    // Not nested: left as it is.
    EXPECT_EQ(db::TsqlAdapter::adaptUncached(QStringLiteral("SELECT * FROM A JOIN B ON A.id = B.id LEFT JOIN C ON C.id = B.id"))
                  .front()
                  .sql,
              QStringLiteral("SELECT * FROM A JOIN B ON A.id = B.id LEFT JOIN C ON C.id = B.id"));
}

// The gift entry's type list with the manager's gift level: two joins nested in a third.
TEST_F(RefusalsEngineTest, GiftLevelTypesQueryRuns)
{
    native("CREATE TABLE FoodType (FT_No text COLLATE NOCASE, FT_Name text COLLATE NOCASE)");
    native("CREATE TABLE Food (FD_No text COLLATE NOCASE, FT_No text COLLATE NOCASE)");
    native("CREATE TABLE FreeLevelSet (FLS_ID int, FL_ID int)");
    native("CREATE TABLE FreeLevelRight (FL_ID int)");
    native("CREATE TABLE FreeLevelDetail (FLS_ID int, FLD_FoodNo text COLLATE NOCASE)");
    native("CREATE TABLE Clerk (C_No text COLLATE NOCASE, C_FreeLevelID int)");
    native("INSERT INTO FoodType VALUES ('01', 'Wine'), ('02', 'Fruit'), ('03', 'Snack')");
    native("INSERT INTO Food VALUES ('0101', '01'), ('0102', '01'), ('0201', '02'), ('0301', '03')");
    native("INSERT INTO FreeLevelRight VALUES (7), (8)");
    native("INSERT INTO FreeLevelSet VALUES (70, 7), (80, 8)");
    native("INSERT INTO FreeLevelDetail VALUES (70, '0101'), (70, '0102'), (70, '0201'), (80, '0301')");
    native("INSERT INTO Clerk VALUES ('M1', 7), ('M2', 8)");
    const QString sql = QStringLiteral(
        "SELECT FT.FT_No, FT.FT_Name  FROM FoodType as FT INNER JOIN     Food as FD ON FT.FT_No = FD.FT_No "
        "     INNER JOIN FreeLevelSet as FLS INNER JOIN     FreeLevelRight as FLR ON     FLS.FL_ID = FLR.FL_ID INNER JOIN"
        "     FreeLevelDetail as FLD ON     FLS.FLS_ID = FLD.FLS_ID INNER JOIN     Clerk as C ON FLR.FL_ID = C.C_FreeLevelID ON"
        "     FD.FD_No = FLD.FLD_FoodNo WHERE (C.C_No = '%1') GROUP BY FT.FT_No, FT.FT_Name ORDER BY FT.FT_No");
    EXPECT_EQ(rows(sql.arg(QStringLiteral("M1"))), QStringList({"01|Wine", "02|Fruit"}));
    EXPECT_EQ(rows(sql.arg(QStringLiteral("M2"))), QStringList({"03|Snack"}));
    EXPECT_TRUE(rows(sql.arg(QStringLiteral("M3"))).isEmpty());
}

// A module function passes only with a native version on this connection's handle; the IF
// around its DROP or CREATE is decided when it runs.
TEST_F(RefusalsEngineTest, ModuleFunctionsNeedANativeVersionOnTheHandle)
{
    const QString exists = QStringLiteral("SELECT count(*) FROM sysobjects WHERE xtype = 'fn' AND name = 'venuetesttriple'");
    const QString guardedDrop = QStringLiteral(
        "IF exists(SELECT * FROM sysobjects WHERE xtype = 'fn' AND name = 'VenueTestTriple') DROP FUNCTION VenueTestTriple");
    const QString create = QStringLiteral("CREATE FUNCTION [dbo].[VenueTestTriple](@N INT) RETURNS INT AS BEGIN RETURN @N * 3 END");
    const QString call = QStringLiteral("SELECT dbo.VenueTestTriple(G) FROM (SELECT 5 AS G) g");

    // Without one: the guard finds no row, so the DROP never runs; CREATE and calls are refused.
    const ExpectedRefusals refused;
    EXPECT_EQ(rows(exists), QStringList({"0"}));
    EXPECT_NO_THROW(connection.execute(guardedDrop));
    for (const QString &sql : {create, call}) {
        try {
            connection.execute(sql);
            ADD_FAILURE() << "no error for " << sql.toStdString();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::Database);
            EXPECT_TRUE(e.message().contains(QStringLiteral("VenueTestTriple"))) << e.message().toStdString();
        }
    }
    // A guard that lets the statement run raises the refusal at run time, not before.
    const QString guardedCreate = QStringLiteral(
        "IF NOT exists(SELECT * FROM sysobjects WHERE xtype = 'fn' AND name = 'VenueTestTriple') ") + create;
    EXPECT_NO_THROW(db::TsqlAdapter::adaptUncached(guardedCreate));
    EXPECT_THROW(connection.execute(guardedCreate), db::DbError);

    connection.addNativeRoutine({QStringLiteral("VenueTestTriple"), 1, [](sqlite3_context *context, int, sqlite3_value **argv) {
                                     sqlite3_result_int64(context, 3 * sqlite3_value_int64(argv[0]));
                                 }});
    EXPECT_EQ(rows(exists), QStringList({"1"}));
    EXPECT_NO_THROW(connection.execute(guardedDrop));
    EXPECT_NO_THROW(connection.execute(create));
    EXPECT_NO_THROW(connection.execute(guardedCreate));
    EXPECT_EQ(rows(call), QStringList({"15"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT xtype FROM sysobjects WHERE name = 'VenueTestTriple'")), QStringList({"FN"}));

    // The registration belongs to the handle: another connection to the file has none.
    db::Connection other;
    ASSERT_TRUE(other.open(connection.connectionString()));
    EXPECT_EQ(other.query(exists).at(0, 0).toInt(), 0);
    EXPECT_THROW(other.query(call), db::DbError);
}

// Chinese_PRC_CI_AS: Chinese text in pinyin order (the GB2312 order of its level-1 block),
// Latin letters without regard to case, trailing blanks ignored.
TEST(TsqlCollationTest, ComparesAsTheChinesePrcCollation)
{
    struct Pair
    {
        const char *a;
        const char *b;
        int sign;
    };
    const Pair pairs[] = {
        {"abc", "ABC  ", 0},
        {"b", "A", 1},
        {"a", "B", -1},
        {"Zhang", "zhang", 0},
        {"张", "张 ", 0},
        {"阿", "八", -1},   // a < ba
        {"李", "王", -1},   // li < wang
        {"赵", "张", 1},    // zhao > zhang
        {"张三", "张四", -1}, // san < si
        {"陈", "程", -1},   // chen < cheng
        {"中", "周", -1},   // zhong < zhou
        {"A", "阿", -1},    // Latin letters before Chinese
        {"z", "阿", -1},
        {"1", "a", -1},     // digits before letters
        {"张", "张三", -1},
        {"", " ", 0},
        // after a shared beginning the texts part inside a character, or only in case
        {"报表程", "报表稍", -1}, // cheng < shao: the last byte differs
        {"报表类", "报表糖", -1}, // lei < tang: a middle byte differs
        {"报表类a", "报表类A ", 0},
        {"报表类1", "报表类10", -1},
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " / " + p.b);
        const int forward = db::TsqlCollation::compare(utf8(p.a), utf8(p.b));
        const int backward = db::TsqlCollation::compare(utf8(p.b), utf8(p.a));
        EXPECT_EQ((forward > 0) - (forward < 0), p.sign);
        EXPECT_EQ((backward > 0) - (backward < 0), -p.sign);
    }
}

TEST_F(RefusalsEngineTest, OrderByChineseNamesFollowsPinyin)
{
    native("CREATE TABLE Staff (S_Name text COLLATE NOCASE)");
    native("INSERT INTO Staff VALUES ('王芳'), ('张伟'), ('李娜'), ('刘洋'), ('陈静'), ('Bob'), ('alice'), ('赵磊'), "
           "('杨帆'), ('黄丽'), ('周杰'), ('吴敏'), ('孙超'), ('马林')");
    EXPECT_EQ(rows(QStringLiteral("SELECT S_Name FROM Staff ORDER BY S_Name")),
              QStringList({"alice", "Bob", "陈静", "黄丽", "李娜", "刘洋", "马林", "孙超", "王芳", "吴敏", "杨帆", "张伟",
                           "赵磊", "周杰"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM Staff WHERE S_Name = 'BOB  '")), QStringList({"1"}));
}
