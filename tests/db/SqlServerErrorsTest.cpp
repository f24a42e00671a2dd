// What SQL Server refuses or raises by the types and rows a statement meets, and the embedded
// engine's own errors in SQL Server's words. Each expected text is SQL Server's message as its
// documentation gives it: Msg 8116 (an argument type a function does not take; SUBSTRING takes
// character and binary data, where LEFT, RIGHT and LEN convert any type that converts to varchar),
// Msg 529 (text and ntext are converted to from character data only), Msg 512 (a sub-query used
// as a value that returns more than one row), Msg 8115 (int arithmetic and int sums beyond int's
// range; a whole-number constant beyond it is a decimal constant), Msg 2627 and 2601 (duplicate
// keys), Msg 8115 for a number converted to an nvarchar too short for it, Msg 515 (NULL into a column that allows none), Msg 102, 207, 208, 209, 4104, 205, 109,
// 116, 108 and 2714 for what the engine itself stops on. The bitwise operators take T-SQL's
// precedence (& ^ | at the level of + and -, left to right) and DATALENGTH the bytes SQL Server
// stores (varchar in the Chinese code page: two bytes a Chinese character).
#include "EngineAnswers.h"

#include "db/DbError.h"
#include "support/DatabaseFixture.h"
#include "support/StatementRefusalWatch.h"

namespace {

class SqlServerErrorsTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec(QStringLiteral(
            "Insert Into Master (MT_ID, R_No, MT_Date, MT_CheckInDateTime, MT_ManCount) Values ('A1', 'V01', '2026-11-12', "
            "'2026-12-12 23:30:00', 2147483647);"
            "Insert Into Master (MT_ID, R_No, MT_Date, MT_CheckInDateTime, MT_ManCount) Values ('A2', 'V02', '2026-12-12', "
            "'2026-12-12 10:00:00', 1);"
            "Insert Into Master (MT_ID, R_No, MT_Date, MT_CheckInDateTime, MT_ManCount) Values ('A3', 'V03', '2026-11-11', "
            "'2026-11-11 09:00:00', Null)"));
        exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity) Values ('A1', 'Beer', 12, 1);"
                            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity) Values ('A1', 'Tea', 8, 2);"
                            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity) Values ('A2', 'Tea', 8, 1)"));
        exec(QStringLiteral("Insert Into OK_Room (R_No, R_Name, R_OrderNum) Values ('V01', 'Room 1', 1);"
                            "Insert Into OK_Room (R_No, R_Name, R_OrderNum) Values ('V02', 'Room 2', 2);"
                            "Insert Into OK_Room (R_No, R_Name, R_OrderNum) Values ('V03', 'Room 3', 3)"));
    }

    void expectAnswers(std::initializer_list<EngineAnswer> answers) { expectEngineAnswers(connection, answers); }
};

const char *const MoreThanOneValue = "!Subquery returned more than 1 value. This is not permitted when the subquery follows "
                                     "=, !=, <, <= , >, >= or when the subquery is used as an expression.";
const char *const IntOverflow = "!Arithmetic overflow error converting expression to data type int.";

} // namespace

TEST_F(SqlServerErrorsTest, SubstringTakesCharacterDataOnly)
{
    expectAnswers({
        {"Select Substring(MT_Date,6,5) From Master Where MT_ID='A1'",
         "!Argument data type date is invalid for argument 1 of substring function."},
        {"Select Substring(MT_CheckInDateTime,1,4) From Master", "!Argument data type datetime is invalid for argument 1 of substring function."},
        {"Select Substring(GetDate(),1,4)", "!Argument data type datetime is invalid for argument 1 of substring function."},
        {"Select Substring(MT_ManCount,1,1) From Master", "!Argument data type int is invalid for argument 1 of substring function."},
        {"Select Substring(F_Price,1,1) From Folio", "!Argument data type money is invalid for argument 1 of substring function."},
        {"Select Substring(12.5,1,2)", "!Argument data type numeric is invalid for argument 1 of substring function."},
        // character data: a column, a conversion to text
        {"Select Substring(R_No,2,2) From Master Where MT_ID='A1'", "01"},
        {"Select Substring(Convert(varchar(10), MT_Date, 120),6,5) From Master Where MT_ID='A1'", "11-12"},
        // LEFT, RIGHT and LEN take a date converted to varchar, yyyy-mm-dd
        {"Select Left(MT_Date,7) From Master Where MT_ID='A1'", "2026-11"},
        {"Select Right(MT_Date,5) From Master Where MT_ID='A1'", "11-12"},
        {"Select Len(MT_Date) From Master Where MT_ID='A1'", "10"},
        // style 110 is mm-dd-yyyy: its first five characters are month and day
        {"Select Convert(Varchar(5),MT.MT_Date,110) RiQi From Master MT Where MT.MT_ID='A1'", "11-12"},
        // text and ntext take character data only
        {"Select Cast(MT_ManCount As text) From Master Where MT_ID='A2'", "!Explicit conversion from data type int to text is not allowed."},
        {"Select Convert(ntext, MT_Date) From Master Where MT_ID='A2'", "!Explicit conversion from data type date to text is not allowed."},
        {"Select Cast(R_No As text) From Master Where MT_ID='A2'", "V02"},
    });
}

// The reservation windows' bill and ticket lists in their own shape: the day shown as mm-dd.
TEST_F(SqlServerErrorsTest, ReservationListsShowTheDayWithoutTakingTextOfADate)
{
    const char *const mended = "Select * from (Select MT.MT_ID,MT.MT_Date,Convert(Varchar(5),MT.MT_Date,110) RiQi,R.R_OrderNum "
                               "From Master MT Join OK_Room R On R.R_No=MT.R_No Where MT.MT_ID In ('A1','A2')) DT "
                               "Order By MT_Date,R_OrderNum";
    const db::ResultSet rows = connection.query(QString::fromUtf8(mended));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.at(0, 2).toString(), QStringLiteral("11-12"));
    EXPECT_EQ(rows.at(1, 2).toString(), QStringLiteral("12-12"));
    expectAnswers({{"Select * from (Select MT.MT_ID,Substring(MT.MT_Date,6,5) RiQi From Master MT) DT",
                    "!Argument data type date is invalid for argument 1 of substring function."}});
}

TEST_F(SqlServerErrorsTest, ASubqueryUsedAsAValueGivesOneRowOrFails)
{
    expectAnswers({
        {"Select (Select MT_ID From Master)", MoreThanOneValue},
        {"Select (Select MT_ID From Master Where R_No='V01')", "A1"},
        {"Select (Select MT_ID From Master Where R_No='none')", "NULL"},
        {"Select Count(*) From Master Where MT_ID = (Select MT_ID From Folio Where F_FoodName='Tea')", MoreThanOneValue},
        {"Select Count(*) From Master Where R_No > (Select R_No From OK_Room)", MoreThanOneValue},
        {"Select MT_ManCount + (Select F_Quantity From Folio Where MT_ID='A1') From Master Where MT_ID='A2'", MoreThanOneValue},
        {"Select Count(*) From Master Where MT_ID = (Select MT_ID From Folio Where F_FoodName='Beer')", "1"},
        // rows, not a value: IN, EXISTS, derived tables
        {"Select Count(*) From Master Where MT_ID In (Select MT_ID From Folio Where F_FoodName='Tea')", "2"},
        {"Select Count(*) From Master M Where Exists (Select 1 From Folio F Where F.MT_ID=M.MT_ID)", "2"},
        {"Select Count(*) From (Select MT_ID From Folio) T", "3"},
        // one row by its shape
        {"Select (Select Top 1 MT_ID From Master Order By MT_ID Desc)", "A3"},
        {"Select (Select Max(MT_ID) From Master)", "A3"},
        {"Select (Select Count(*) From Folio Where MT_ID='A1')", "2"},
        // DISTINCT, GROUP BY and UNION count the rows they give
        {"Select (Select Distinct F_FoodName From Folio Where MT_ID='A2')", "Tea"},
        {"Select (Select Distinct MT_ID From Folio Where F_FoodName='Tea')", MoreThanOneValue},
        {"Select (Select MT_ID From Folio Group By MT_ID Having Count(*) > 1)", "A1"},
        {"Select (Select MT_ID From Folio Group By MT_ID)", MoreThanOneValue},
        {"Select (Select MT_ID From Master Where R_No='V01' Union Select MT_ID From Master Where R_No='V01')", "A1"},
        {"Select (Select MT_ID From Master Where R_No='V01' Union Select MT_ID From Master Where R_No='V02')", MoreThanOneValue},
        // a window's shape: a column read by a correlated sub-query
        {"Select (Select F.F_FoodName From Folio F Where F.MT_ID=M.MT_ID) FoodName,M.MT_ID From Master M Where M.MT_ID='A2'", "Tea"},
        {"Select (Select F.F_FoodName From Folio F Where F.MT_ID=M.MT_ID) FoodName,M.MT_ID From Master M Where M.MT_ID='A1'",
         MoreThanOneValue},
        {"Update Master Set MT_Note=(Select F_FoodName From Folio Where MT_ID='A1') Where MT_ID='A3'", MoreThanOneValue},
    });
    // nothing was written by the refused update
    EXPECT_EQ(scalar(QStringLiteral("Select IsNull(MT_Note, '-') From Master Where MT_ID='A3'")), QStringLiteral("-"));
    // the condition of an IF takes one value too
    const ExpectedRefusals errorExpected;
    try {
        connection.execute(QStringLiteral("If (Select MT_ID From Folio) = 'A1' Update Master Set MT_Note='x'"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(MoreThanOneValue + 1))) << e.message().toStdString();
    }
}

TEST_F(SqlServerErrorsTest, IntArithmeticAndIntSumsStayInIntsRange)
{
    expectAnswers({
        {"Select 2147483647 + 1", IntOverflow},
        {"Select 65536 * 32768", IntOverflow},
        {"Select -2147483647 - 2", IntOverflow},
        {"Select 2147483647 + 0", "2147483647"},
        {"Select 2147483646 + 1", "2147483647"},
        // a whole-number constant beyond int's range is a decimal constant
        {"Select 2147483648 + 1", "2147483649"},
        // columns
        {"Select MT_ManCount + 1 From Master Where MT_ID='A1'", IntOverflow},
        {"Select MT_ManCount * 2 From Master Where MT_ID='A1'", IntOverflow},
        {"Select MT_ManCount - 1 From Master Where MT_ID='A1'", "2147483646"},
        {"Select Len(R_No) * MT_ManCount From Master Where MT_ID='A1'", IntOverflow},
        // SUM of int is an int: a total beyond the range overflows, whatever the rows
        {"Select Sum(MT_ManCount) From Master", IntOverflow},
        {"Select Sum(MT_ManCount) From Master Where MT_ID In ('A1', 'A3')", "2147483647"},
        {"Select R_No, Sum(MT_ManCount) From Master Group By R_No Order By R_No", "V01"},
        {"Select Sum(Convert(bigint, MT_ManCount)) From Master", "2147483648"},
        {"Select Sum(Convert(numeric(12, 0), MT_ManCount)) From Master", "2147483648"},
        {"Select Count(*) From Master Where MT_ManCount + 0 > 0", "2"},
    });
}

// A number converted to text too short for it ("CAST and CONVERT (Transact-SQL)", truncating and
// rounding results): an int gives "*" as char or varchar and an error as nchar or nvarchar;
// money, decimals and float give an error whatever the text type.
TEST_F(SqlServerErrorsTest, NumbersTooLongForTheirTextTypeAreRefusedAsSqlServerRefusesThem)
{
    expectAnswers({
        {"Select Convert(varchar(2), 123)", "*"},
        {"Select Cast(MT_ManCount As varchar(5)) From Master Where MT_ID='A1'", "*"},
        {"Select Convert(nvarchar(2), 123)", "!Arithmetic overflow error converting expression to data type nvarchar."},
        {"Select Cast(MT_ManCount As nvarchar(5)) From Master Where MT_ID='A1'",
         "!Arithmetic overflow error converting expression to data type nvarchar."},
        {"Select Cast(123 As nchar(2))", "!Arithmetic overflow error converting expression to data type nchar."},
        {"Select Convert(nvarchar(4), 12.50)", "!Arithmetic overflow error converting numeric to data type nvarchar."},
        {"Select Convert(nvarchar(3), 123)", "123"},
        {"Select Convert(nvarchar(5), 12.50)", "12.50"},
        {"Select Convert(nvarchar(2), 'abc')", "ab"},
    });
}

TEST_F(SqlServerErrorsTest, BitwiseOperatorsTakeTsqlsPrecedence)
{
    expectAnswers({
        {"Select 5 ^ 3", "6"},
        {"Select 12 & 10", "8"},
        {"Select 12 | 3", "15"},
        {"Select ~5", "-6"},
        // & ^ | stand at the level of + and -, left to right; * binds first
        {"Select 1 & 2 + 3", "3"},
        {"Select 1 + 2 & 3", "3"},
        {"Select 12 & 10 | 1", "9"},
        {"Select 6 | 1 ^ 3", "4"},
        {"Select 2 * 3 & 7", "6"},
        {"Select MT_ManCount ^ 1 From Master Where MT_ID='A2'", "0"},
        {"Select Null ^ 1", "NULL"},
    });
}

TEST_F(SqlServerErrorsTest, DataLengthCountsTheBytesSqlServerStores)
{
    expectAnswers({
        {"Select DataLength('abc')", "3"},
        {"Select DataLength('张三')", "4"},
        {"Select DataLength(R_No) From Master Where MT_ID='A1'", "3"},
        {"Select DataLength(MT_ManCount) From Master Where MT_ID='A1'", "4"},
        {"Select DataLength(MT_Date) From Master Where MT_ID='A1'", "3"},
        {"Select DataLength(MT_CheckInDateTime) From Master Where MT_ID='A1'", "8"},
        {"Select DataLength(F_Price) From Folio Where F_FoodName='Beer'", "8"},
        {"Select DataLength(0x424D00)", "3"},
        {"Select DataLength(MT_ManCount) From Master Where MT_ID='A3'", "NULL"},
    });
}

TEST_F(SqlServerErrorsTest, DuplicateKeysAreReportedInSqlServersWords)
{
    exec(QStringLiteral("Create Table Cards (C_No varchar(10), C_Name varchar(20))"));
    exec(QStringLiteral("Create Unique Index IX_Cards_No On Cards (C_No)"));
    exec(QStringLiteral("Insert Into Cards (C_No, C_Name) Values ('880001', 'a')"));
    exec(QStringLiteral("Create Table Pairs (P_A int, P_B varchar(5), Primary Key (P_A, P_B))"));
    exec(QStringLiteral("Insert Into Pairs (P_A, P_B) Values (1, 'x')"));
    expectAnswers({
        {"Insert Into Master (MT_ID, R_No) Values ('A1', 'V09')",
         "!Violation of PRIMARY KEY constraint 'PK_Master'. Cannot insert duplicate key in object 'dbo.Master'. The duplicate "
         "key value is (A1)."},
        {"Insert Into Master (MT_ID) Values ('B1'), ('a2'), ('B2')",
         "!Violation of PRIMARY KEY constraint 'PK_Master'. Cannot insert duplicate key in object 'dbo.Master'. The duplicate "
         "key value is (a2)."},
        {"Insert Into Master (MT_ID) Values ('B1'), ('B2'), ('B1')", "!The duplicate key value is (B1)."},
        {"Insert Into Master (MT_ID, R_No) Select 'C' + R_No, R_No From OK_Room Union All Select 'A3', 'V03'",
         "!Violation of PRIMARY KEY constraint 'PK_Master'. Cannot insert duplicate key in object 'dbo.Master'. The duplicate "
         "key value is (A3)."},
        {"Update Master Set MT_ID='A1' Where MT_ID='A2'",
         "!Violation of PRIMARY KEY constraint 'PK_Master'. Cannot insert duplicate key in object 'dbo.Master'."},
        {"Insert Into Cards (C_No, C_Name) Values ('880001', 'b')",
         "!Cannot insert duplicate key row in object 'dbo.Cards' with unique index 'IX_Cards_No'. The duplicate key value is "
         "(880001)."},
        {"Insert Into Pairs (P_A, P_B) Values (1, 'x')",
         "!Violation of PRIMARY KEY constraint 'PK_Pairs'. Cannot insert duplicate key in object 'dbo.Pairs'. The duplicate key "
         "value is (1, x)."},
        {"Insert Into Pairs (P_A, P_B) Values (1, 'y')", "(no row)"},
    });
    // nothing of a refused insert is left
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From Master")), QStringLiteral("3"));
}

// What the engine stops on itself reaches the caller in SQL Server's words, never SQLite's.
TEST_F(SqlServerErrorsTest, TheEnginesOwnErrorsAreGivenInSqlServersWords)
{
    exec(QStringLiteral("Create Table Strict (S_A int NOT NULL)"));
    expectAnswers({
        {"Select * From NoSuchTable", "!Invalid object name 'NoSuchTable'."},
        {"Select NoSuchColumn From Master", "!Invalid column name 'NoSuchColumn'."},
        {"Select [NoSuchColumn] From Master", "!Invalid column name 'NoSuchColumn'."},
        {"Select M.NoSuchColumn From Master M", "!The multi-part identifier \"M.NoSuchColumn\" could not be bound."},
        {"Select R_No From Master, OK_Room", "!Ambiguous column name 'R_No'."},
        {"Select MT_ID, R_No From Master Union Select MT_ID From Master",
         "!All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions in their "
         "target lists."},
        {"Insert Into Master (MT_ID, R_No) Values ('Z1')",
         "!There are more columns in the INSERT statement than values specified in the VALUES clause."},
        {"Select (Select MT_ID, R_No From Master Where MT_ID='A1')",
         "!Only one expression can be specified in the select list when the subquery is not introduced with EXISTS."},
        {"Select MT_ID From Master Order By 5",
         "!The ORDER BY position number 5 is out of range of the number of items in the select list."},
        {"Create Table Master (A int)", "!There is already an object named 'Master' in the database."},
        {"Insert Into Strict (S_A) Values (Null)",
         "!Cannot insert the value NULL into column 'S_A', table 'venue.dbo.Strict'; column does not allow nulls. INSERT fails."},
        // a function's own error is already SQL Server's
        {"Select Convert(int, 'abc')", "!Conversion failed when converting the varchar value 'abc' to data type int."},
    });
    for (const char *native : {"SELEC 1", "SELECT * FROM", "SELECT 'abc"}) {
        SCOPED_TRACE(native);
        try {
            connection.executeNative(QString::fromUtf8(native));
            ADD_FAILURE() << "no error";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Incorrect syntax near ")) || e.message().startsWith(QStringLiteral("Unclosed quotation mark")))
                << e.message().toStdString();
        }
    }
    // none of SQLite's own texts
    for (const char *statement : {"Select * From NoSuchTable", "Insert Into Master (MT_ID) Values ('A1')", "SELEC 1"}) {
        const QString message = engineAnswer(connection, statement);
        for (const char *sqlite : {"no such", "constraint failed", "syntax error", "SQLite", "sqlite"})
            EXPECT_FALSE(message.contains(QLatin1StringView(sqlite))) << message.toStdString();
    }
}
