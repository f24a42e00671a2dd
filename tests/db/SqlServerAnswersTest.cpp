// Statements whose meaning depends on types, each with the answer SQL Server gives for it
// (from SQL Server's rules of type precedence, implicit conversion, collation, money and
// integer arithmetic). The embedded engine must give the same answer.

#include "db/DbError.h"
#include "db/Schema.h"
#include "db/TsqlAdapter.h"
#include "EngineAnswers.h"
#include "support/DatabaseFixture.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

class SqlServerAnswersTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec(QStringLiteral(
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID, F_VIPID) Values ('A1', 'Beer', 12, 1, 0, 0);"
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID, F_VIPID) Values ('A1', 'BEER ', 37.5, 1, 7, Null);"
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID, F_VIPID) Values ('B2', 'Tea', 0.1, 1, 0, 5);"
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID, F_VIPID) Values ('B2', 'Tea', 0.2, 1, 0, Null);"
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID, F_VIPID) Values ('B2', 'Tea', -0.3, 1, 0, Null)"));
        exec(QStringLiteral(
            "Insert Into Master (MT_ID, R_No, MT_Date, MT_CheckInDateTime, MT_Note) Values ('A1', 'V01', '2026-11-12', '2026-12-12 23:30:00', Null);"
            "Insert Into Master (MT_ID, R_No, MT_Date, MT_CheckInDateTime, MT_Note) Values ('A2', 'V02', '2026-12-12', '2026-12-12 10:00:00', '  ');"
            "Insert Into Master (MT_ID, R_No, MT_Date, MT_CheckInDateTime, MT_Note) Values ('A3', 'V03', '2026-11-11', '2026-11-11 09:00:00', 'x')"));
        // A table the adapter creates itself: its columns' types must be known at once (the
        // schema's own table of that name is dropped first).
        exec(QStringLiteral("Drop Table RS_KaoQinMingXi"));
        exec(QStringLiteral("Create Table RS_KaoQinMingXi (DA_ID varchar(10), KQMX_Time datetime)"));
        exec(QStringLiteral(
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-12-13 00:00:00');"
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-12-13 08:00:00');"
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-11-30 23:59:59');"
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-12-01 00:00:00')"));
        exec(QStringLiteral("Insert Into RS_DangAn (DA_ID) Values ('0012'); Insert Into RS_DangAn (DA_ID) Values ('0013')"));
    }

    void expectAnswers(std::initializer_list<EngineAnswer> answers) { expectEngineAnswers(connection, answers); }
};

TEST_F(SqlServerAnswersTest, PlusConcatenatesTextAndAddsNumbers)
{
    expectAnswers({
        {"Select Convert(Varchar(6),125/60)+'小时'+Convert(Varchar(6),125%60)+'分钟'", "2小时5分钟"},
        {"Select R_No+'*' From Master Where MT_ID='A1'", "V01*"},
        {"Select Case When MT_Note Is Null Then 'No.' Else '' End + R_No From Master Where MT_ID='A1'", "No.V01"},
        {"Select R_No + MT_Note From Master Where MT_ID='A1'", "NULL"},
        {"Select Null + 'x'", "NULL"},
        {"Select F_ImmediaPayID + F_VIPID From Folio Where F_VIPID = 5", "5"},
        {"Select 1 + 2 * 3", "7"},
        {"Select Convert(Varchar(6),FF.ZXFSC /60) + '小时' + Convert(Varchar(6),FF.ZXFSC %60) + '分钟' XFSC From "
         "(Select DATEDIFF(Minute, MT_CheckInDateTime, DATEADD(minute, 125, MT_CheckInDateTime)) ZXFSC From Master "
         "Where MT_ID='A1') As FF",
         "2小时5分钟"},
        // text meets a number: the text converts to the number's type
        {"Select '12' + 3", "15"},
        {"Select MT_ID + 1 From Master Where MT_ID='A1'", "!Conversion failed when converting the varchar value 'A1' to data type int."},
        {"Select '12' * 2 - '2'", "22"},
        {"Select R_No * 2 From Master Where MT_ID='A1'", "!Conversion failed when converting the varchar value 'V01' to data type int."},
        // types known only from the values
        {"Select T.x + T.y From (Select 'a' As x, 'b' As y) T", "ab"},
        {"Select T.x + T.y From (Select 2 As x, 3 As y) T", "5"},
        {"Select T.x + T.y From (Select '2' As x, 3 As y) T", "5"},
    });
}

TEST_F(SqlServerAnswersTest, DatesCompareAsTimePoints)
{
    exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values ('BusinessDay', '2026-12-13')"));
    expectAnswers({
        {"Select Count(*) From Master Where MT_Date Between DATEADD(day,-30,'2026-12-12') And '2026-12-12'", "2"},
        {"Select Count(*) From Master Where MT_Date = DATEADD(day,-30,'2026-12-12')", "1"},
        {"Select Count(*) From (Select MT_Date D From Master) T Where T.D Between DATEADD(day,-30,'2026-12-12') And '2026-12-12'", "2"},
        {"Select Count(*) From Master Where MT_Date < DATEADD(day,1,'2026-11-12')", "2"},
        // text meeting a date converts to date: the time of day falls away
        {"Select Count(*) From Master Where MT_Date = '2026-11-12 10:00:00'", "1"},
        {"Select Count(*) From RS_KaoQinMingXi Where KQMX_Time Between '2026-12-01' And '2026-12-13'", "2"},
        {"Select Count(*) From RS_KaoQinMingXi Where KQMX_Time = '2026-12-13'", "1"},
        {"Select Count(*) From RS_KaoQinMingXi Where KQMX_Time Not Between '2026-12-01' And '2026-12-13'", "2"},
        {"Select Count(*) From RS_KaoQinMingXi Where KQMX_Time <= (Select SP_Value From Ok_SysPara Where SP_Name='BusinessDay')", "3"},
        {"Select Count(*) From Master Where MT_Date >= (Select Min(KQMX_Time) From RS_KaoQinMingXi)", "1"},
        {"Select Count(*) From RS_KaoQinMingXi R Where R.KQMX_Time >= '2026/12/13'", "2"},
        // datetime ± n adds days
        {"Select Convert(varchar(19), MT_CheckInDateTime+1, 120) From Master Where MT_ID='A1'", "2026-12-13 23:30:00"},
        {"Select Count(*) From Master Where MT_CheckInDateTime-1 >= '2026-12-11'", "2"},
        {"Select Convert(varchar(10), DATEADD(day,0,'2026-12-12')-1, 120)", "2026-12-11"},
        {"Select Count(*) From Master Where MT_CheckInDateTime > GETDATE()-10000", "3"},
        // a number meeting a datetime is a datetime: whole days, its fraction a time of day
        {"Select Convert(varchar(19), MT_CheckInDateTime+0.5, 120) From Master Where MT_ID='A1'", "2026-12-13 11:30:00"},
        {"Select Convert(varchar(19), MT_CheckInDateTime-0.25, 120) From Master Where MT_ID='A1'", "2026-12-12 17:30:00"},
        {"Select Convert(varchar(19), 1.5+MT_CheckInDateTime, 120) From Master Where MT_ID='A1'", "2026-12-14 11:30:00"},
        {"Select Convert(varchar(19), MT_CheckInDateTime+Convert(float, -1.75), 120) From Master Where MT_ID='A1'", "2026-12-11 05:30:00"},
        {"Select Convert(varchar(23), DATEADD(day,0,'2026-12-12')+0.1, 121)", "2026-12-12 02:24:00.000"},
        {"Select Convert(varchar(19), DATEADD(day,0,'2026-12-12')+30.5, 120)", "2027-01-11 12:00:00"},
        // only datetime takes days by + and -
        {"Select MT_Date + 1 From Master", "!Operand type clash: date is incompatible with int"},
    });
}

// CONVERT of a datetime to text in the date and time styles (SQL Server's style table).
TEST_F(SqlServerAnswersTest, DateTimeTextsFollowTheirStyle)
{
    expectAnswers({
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 8)", "09:05:07"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 108)", "09:05:07"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 23:59:59'), 24)", "23:59:59"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 00:00:09'), 108)", "00:00:09"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 14)", "09:05:07:120"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 19:05:07'), 114)", "19:05:07:000"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 120)", "2026-03-04 09:05:07"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 121)", "2026-03-04 09:05:07.120"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 126)", "2026-03-04T09:05:07.120"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 112)", "20260304"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-03-04 09:05:07.120'), 103)", "04/03/2026"},
        {"Select Convert(varchar(30), MT_CheckInDateTime, 108) From Master Where MT_ID='A1'", "23:30:00"},
        {"Select Convert(varchar(5), MT_CheckInDateTime, 108) From Master Where MT_ID='A1'", "23:30"},
        // a date has no time of day: the date-and-time styles show the date alone
        {"Select Convert(varchar(30), Convert(date, '2026-03-04'), 120)", "2026-03-04"},
        {"Select Convert(varchar(30), Convert(date, '2026-03-04'), 121)", "2026-03-04"},
        {"Select Convert(varchar(30), Convert(date, '2026-03-04'), 100)", "Mar  4 2026"},
        {"Select Convert(varchar(30), Convert(date, '2026-03-04'), 112)", "20260304"},
        {"Select Convert(varchar(30), MT_Date, 120) From Master Where MT_ID='A1'", "2026-11-12"},
    });
}

// Each DATEDIFF of a statement keeps its own date part over every row (boundaries crossed).
TEST_F(SqlServerAnswersTest, DateDiffsOfOneStatementKeepTheirOwnPartOverTheRows)
{
    const db::ResultSet rs = connection.query(QStringLiteral(
        "Select DATEDIFF(minute, '2026-12-01', KQMX_Time), DATEDIFF(day, '2026-12-01', KQMX_Time), "
        "DATEDIFF(hour, KQMX_Time, '2026-12-13 08:00:00') From RS_KaoQinMingXi Order By KQMX_Time"));
    const int expected[4][3] = {{-1, -1, 297}, {0, 0, 296}, {17280, 12, 8}, {17760, 12, 0}};
    ASSERT_EQ(rs.rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(rs.at(row, column).toInt(), expected[row][column]) << "row " << row << ", column " << column;
    }
}

TEST_F(SqlServerAnswersTest, ValuesAreStoredAsTheirColumnsHoldThem)
{
    exec(QStringLiteral("Insert Into Master (MT_ID, MT_Date, MT_CheckInDateTime) Values ('W1', DATEADD(hour, 5, '2026-12-12'), '2026/12/12')"));
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_ImmediaPayID, F_VIPID) Values ('W1', '', 3)"));
    exec(QStringLiteral("Update Folio Set F_VIPID = '' Where MT_ID='W1'"));
    exec(QStringLiteral("Update Master Set MT_Date = DATEADD(hour, 5, '2026-12-20') Where MT_ID='W1'"));
    // a column the adapter adds is known by its type at once
    exec(QStringLiteral("Alter Table RS_DangAn Add DA_Test int"));
    exec(QStringLiteral("Update RS_DangAn Set DA_Test = ''"));
    expectAnswers({
        {"Select MT_Date From Master Where MT_ID='W1'", "2026-12-20"},
        {"Select Count(*) From Master Where MT_CheckInDateTime Between '2026-12-12' And '2026-12-12'", "1"},
        {"Select Count(*) From Folio Where MT_ID='W1' And F_ImmediaPayID = 0 And F_VIPID = 0", "1"},
        {"Select Count(*) From RS_DangAn Where DA_Test = 0", "2"},
    });
}

TEST_F(SqlServerAnswersTest, TextComparesWithoutCaseAndTrailingBlanks)
{
    expectAnswers({
        {"Select Count(*) From Folio Where Left(F_FoodName,4)='BEER'", "2"},
        {"Select Count(*) From Folio Where RTrim(LTrim(F_FoodName))='beer'", "2"},
        {"Select Count(*) From Folio Where F_FoodName = 'beer'", "2"},
        {"Select Case When 'abc' = 'ABC  ' Then 1 Else 0 End", "1"},
        {"Select Count(*) From Master Where IsNull(MT_Note,'')=''", "2"},
        {"Select Count(*) From Folio Where RTrim(F_FoodName) In ('beer')", "2"},
        {"Select Count(*) From Folio Where F_FoodName Like 'bee%'", "2"},
        // a simple CASE compares its operand with each WHEN value as "=" does
        {"Select Count(*) From Folio Where Case Left(F_FoodName,4) When 'beer' Then 1 Else 0 End = 1", "2"},
        {"Select Case 'abc' When 'ABC  ' Then 1 Else 0 End", "1"},
        {"Select Count(*) From Folio Where Case F_FoodName When 'tea' Then 1 Else 0 End = 1", "3"},
        // MIN and MAX of text order it as comparing does
        {"Select Max(Case When MT_ID = 'A1' Then Lower(F_FoodName) Else Upper(F_FoodName) End) From Folio", "TEA"},
        {"Select Min(RTrim(Case When MT_ID = 'A1' Then Lower(F_FoodName) Else Upper(F_FoodName) End)) From Folio", "beer"},
        {"Select Max(Distinct Case When MT_ID = 'A1' Then Lower(F_FoodName) Else Upper(F_FoodName) End) From Folio", "TEA"},
        // grouping, DISTINCT and UNION merge what compares equal
        {"Select Count(*) From (Select RTrim(F_FoodName) As N From Folio Group By RTrim(F_FoodName)) T", "2"},
        {"Select Count(*) From (Select Distinct RTrim(F_FoodName) As N From Folio) T", "2"},
        {"Select Count(*) From (Select Distinct RTrim(F_FoodName) From Folio) T", "2"},
        {"Select Count(*) From (Select 'beer' As N Union Select 'BEER') T", "1"},
        // sorting by a text expression ignores case as comparing does
        {"Select Top 1 MT_ID From Folio Order By Case When MT_ID = 'A1' Then Lower(F_FoodName) Else Upper(F_FoodName) End",
         "A1"},
        {"Select Top 1 MT_ID From Folio Order By Case When MT_ID = 'A1' Then Lower(F_FoodName) Else Upper(F_FoodName) End Desc",
         "B2"},
        // … and so does sorting by its alias
        {"Select Top 1 MT_ID, Case When MT_ID = 'A1' Then Lower(F_FoodName) Else Upper(F_FoodName) End As N From Folio Order By N",
         "A1"},
        {"Select Top 1 MT_ID, RTrim(Case When MT_ID = 'A1' Then Lower(F_FoodName) Else Upper(F_FoodName) End) N From Folio "
         "Order By [N] Desc, MT_ID",
         "B2"},
    });
}

TEST_F(SqlServerAnswersTest, DistinctTextExpressionKeepsItsColumnName)
{
    const db::ResultSet rs = connection.query(QStringLiteral("Select Distinct RTrim(F_FoodName), Max(F_ID) As Last From Folio Group By RTrim(F_FoodName)"));
    ASSERT_EQ(rs.columnCount(), 2);
    EXPECT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.fields[1].name, QStringLiteral("Last"));
    EXPECT_FALSE(rs.fields[0].name.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive)) << rs.fields[0].name.toStdString();
}

TEST_F(SqlServerAnswersTest, TextMeetingANumberConvertsToTheNumber)
{
    exec(QStringLiteral("Insert Into QueryOperater (QO_ClerkNo, QO_IfUsed) Values ('001', 1); "
                        "Insert Into QueryOperater (QO_ClerkNo, QO_IfUsed) Values ('002', 0)"));
    expectAnswers({
        {"Select Count(*) From Folio Where F_ImmediaPayID=''", "4"},
        {"Select Count(*) From Folio Where IsNull(F_VIPID,'')<>''", "1"},
        {"Select Count(*) From Folio Where F_ImmediaPayID='7'", "1"},
        {"Select Count(*) From RS_DangAn Where DA_ID=12", "1"},
        {"Select Count(*) From QueryOperater Where QO_IfUsed='True'", "1"},
        {"Select Count(*) From QueryOperater Where QO_IfUsed='2'", "1"},
        {"Select Count(*) From RS_KaoQinMingXi K Where K.DA_ID=12", "4"},
    });
    exec(QStringLiteral("Insert Into RS_DangAn (DA_ID) Values ('X1')"));
    expectAnswers({
        {"Select Count(*) From RS_DangAn Where DA_ID=12", "!Conversion failed when converting the varchar value 'X1' to data type int."},
    });
}

// DATEPART answers an int, so an hour written as text ('08') is converted to a number: hour 10
// is not below '9', as it would be between two texts.
TEST_F(SqlServerAnswersTest, AnHourTextMeetingDatePartComparesAsANumber)
{
    expectAnswers({
        {"Select case when DATEPART(HOUR,'2017-03-06 09:00')>='08' then 1 else 0 end", "1"},
        {"Select case when DATEPART(HOUR,'2017-03-06 10:00')>='9' then 1 else 0 end", "1"},
        {"Select case when DATEPART(HOUR,'2017-03-06 21:59')<'22' then 1 else 0 end", "1"},
        {"Select case when DATEPART(HOUR,'2017-03-06 22:00')<'22' then 1 else 0 end", "0"},
        {"Select case when DATEPART(HOUR,'2017-03-06 23:30')<'24' then 1 else 0 end", "1"},
    });
}

TEST_F(SqlServerAnswersTest, MoneyIsExactToFourDecimals)
{
    expectAnswers({
        {"Select Count(*) From (Select MT_ID From Folio Group By MT_ID Having Sum(F_Price)<>0) T", "1"},
        {"Select Case When Sum(F_Price)=0 Then 1 Else 0 End From Folio Where MT_ID='B2'", "1"},
        {"Select Count(*) From Folio A, Folio B Where A.F_Price=0.1 And B.F_Price=0.2 And A.F_Price+B.F_Price=0.3", "1"},
        // money shows two decimals as text, numeric(p, s) its s decimals
        {"Select Convert(varchar(10), F_Price) From Folio Where F_Price=12", "12.00"},
        {"Select Convert(varchar(10), F_Price*F_Quantity*60/100) From Folio Where F_Price=37.5", "22.50"},
        {"Select Cast(F_Price As varchar(10)) From Folio Where F_Price=0.1", "0.10"},
        {"Select Convert(varchar(10), Convert(numeric(10,3), 2.5))", "2.500"},
        // decimal arithmetic has SQL Server's scale: a sum keeps the larger, a product adds
        // them (money counts as 4), a quotient keeps at least 6 (the constant 2 is numeric(1, 0))
        {"Select Convert(varchar(20), 1.5 + 2.25)", "3.75"},
        {"Select Convert(varchar(20), F_Price*0.9) From Folio Where F_Price=12", "10.80000"},
        {"Select Convert(varchar(20), 7.0/2)", "3.500000"},
        {"Select Convert(varchar(10), F_Price/3) From Folio Where F_Price=12", "4.00"},
        // a derived table's column keeps the type of what it selects
        {"Select Case When Sum(T.P) = 0 Then 1 Else 0 End From (Select F_Price As P From Folio Where MT_ID='B2') T", "1"},
        {"Select Convert(varchar(10), (Select Max(F_Price) From Folio))", "37.50"},
        {"Select Case When Avg(F_Price) = 0.15 Then 1 Else 0 End From Folio Where F_Price In (0.1, 0.2)", "1"},
        // numeric sums exactly to its scale, as money does
        {"Select Case When Sum(Convert(numeric(10,1), F_Price)) = 0 Then 1 Else 0 End From Folio Where MT_ID='B2'", "1"},
        {"Select Case When Sum(F_Price*1.0) = 0 Then 1 Else 0 End From Folio Where MT_ID='B2'", "1"},
        {"Select Convert(varchar(20), Sum(Case When MT_ID='B2' Then F_Price Else 0.5 End)) From Folio", "1.0000"},
        {"Select Sum(Convert(numeric(10,0), F_Price)) From Folio Where MT_ID='A1'", "50"},
    });
}

TEST_F(SqlServerAnswersTest, EmptyTextIsNoNumericButZeroIntAndMoney)
{
    exec(QStringLiteral("Create Table RS_Bonus (DA_ID varchar(10), B_Rate decimal(10,2), B_Amount money, B_Days int)"));
    exec(QStringLiteral("Insert Into RS_Bonus (DA_ID, B_Rate, B_Amount, B_Days) Values ('0012', 1.25, '', '')"));
    expectAnswers({
        {"Select Convert(numeric(10,2), '')", "!Error converting data type varchar to numeric."},
        {"Select Cast('' As decimal(10,2))", "!Error converting data type varchar to numeric."},
        {"Select Count(*) From RS_Bonus Where B_Rate = ''", "!Error converting data type varchar to numeric."},
        {"Select Count(*) From RS_Bonus Where B_Rate = '1.25'", "1"},
        {"Select Convert(int, '')", "0"},
        {"Select Convert(varchar(10), Convert(money, ''))", "0.00"},
        {"Select Convert(varchar(10), Convert(money, '12.345'))", "12.35"},
        {"Select Convert(money, 'abc')", "!Cannot convert a char value to money. The char value has incorrect syntax."},
        {"Select Count(*) From RS_Bonus Where B_Amount = 0 And B_Days = 0", "1"},
        {"Select Count(*) From RS_Bonus Where B_Amount = '' And B_Days = ''", "1"},
    });
    EXPECT_THROW(connection.execute(QStringLiteral("Insert Into RS_Bonus (DA_ID, B_Rate) Values ('0013', '')")), db::DbError);
}

TEST_F(SqlServerAnswersTest, IntegersDivideAsIntegersAndRefuseZero)
{
    expectAnswers({
        {"Select Avg(F_ImmediaPayID) From Folio", "1"},
        {"Select 7/2", "3"},
        {"Select -7/2", "-3"},
        {"Select -7 % 3", "-1"},
        {"Select Case When 7.0/2 = 3.5 Then 1 Else 0 End", "1"},
        {"Select F_ImmediaPayID/2 From Folio Where F_ImmediaPayID=7", "3"},
        {"Select 1/0", "!Divide by zero error encountered."},
        {"Select 5 % 0", "!Divide by zero error encountered."},
        {"Select Count(*) From Folio Where F_Price / F_ImmediaPayID > 1", "!Divide by zero error encountered."},
    });
}

// UNION, CASE and COALESCE take the highest type of their parts, and every part converts to it;
// ISNULL keeps its first argument's type.
TEST_F(SqlServerAnswersTest, ResultsTakeTheHighestTypeOfTheirParts)
{
    exec(QStringLiteral(
        "Update RS_DangAn Set DA_XingMing = '张三', TYWFA_ID = 3 Where DA_ID = '0012';"
        "Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveClerk, MT_ReserveClerkNo, MT_TiChengJinE) "
        "Values ('H1', '2026-12-11', 'O', 1, '张三', '0012', 800);"
        "Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveClerk, MT_ReserveClerkNo, MT_TiChengJinE) "
        "Values ('H2', '2026-12-11', 'O', 0, Null, Null, 150)"));
    expectAnswers({
        // UNION: text meeting an int in another select converts to int
        {"Select Max(X) From (Select '0002' As X Union All Select 1) T", "2"},
        {"Select Count(*) From (Select '0002' As X Union Select 2) T", "1"},
        {"Select 'abc' Union All Select 1", "!Conversion failed when converting the varchar value 'abc' to data type int."},
        // the walk-in row of the commission report: -1 makes the clerk column an int
        {"Select Max(YeJi.DingFangRenID) From ("
         "Select DA.DA_ID As DingFangRenID, DA.DA_XingMing As DingFangRenName, Sum(MT.MT_TiChengJinE) As TiChengJinE "
         "From His_Master MT Inner Join RS_DangAn DA On DA.DA_ID = MT.MT_ReserveClerkNo "
         "Where MT.MT_ReserveClerk Is Not Null And MT.MT_ReserveFlag = 1 And MT.MT_Date Between '2026-12-01' And '2026-12-12' "
         "And MT.MT_State = 'O' Group By DA.DA_ID, DA.DA_XingMing "
         "Union All "
         "Select -1, '散客', Sum(MT_TiChengJinE) From His_Master "
         "Where (MT_ReserveClerk Is Null Or MT_ReserveFlag = 0) And MT_Date Between '2026-12-01' And '2026-12-12' And MT_State = 'O'"
         ") YeJi",
         "12"},
        // CASE: its text results convert to the type of the highest result
        {"Select Max(Case When MT_ID = 'A1' Then '0002' Else 1 End) From Master", "2"},
        {"Select Case When 1 = 1 Then 'x' Else 0 End", "!Conversion failed when converting the varchar value 'x' to data type int."},
        // COALESCE has the highest type of all its arguments, ISNULL its first argument's
        {"Select Coalesce(Null, '0002', 1)", "2"},
        {"Select Coalesce(R_No, 1) From Master Where MT_ID='A1'", "!Conversion failed when converting the varchar value 'V01' to data type int."},
        {"Select IsNull(R_No, 1) From Master Where MT_ID='A1'", "V01"},
    });
}

// Character types keep their declared lengths: ISNULL's replacement is cut to its first
// argument's, CAST and CONVERT cut to theirs and char pads.
TEST_F(SqlServerAnswersTest, TextKeepsItsDeclaredLength)
{
    expectAnswers({
        {"Select IsNull(DA_XingBie, 'abc') From RS_DangAn Where DA_ID='0013'", "ab"}, // DA_XingBie is varchar(2)
        {"Select IsNull(DA_XingBie, R_No) From RS_DangAn, Master Where DA_ID='0013' And MT_ID='A1'", "V0"},
        {"Select Convert(varchar(3), 'abcdef')", "abc"},
        {"Select Cast('abc' As char(5)) + '|'", "abc  |"},
        {"Select Convert(nvarchar(2), N'中文字')", "中文"},
        {"Select Convert(nchar(3), N'中') + '|'", "中  |"},
        // a replacement of a declared length longer than the first argument's is cut too
        {"Select IsNull(DA_XingBie, Convert(varchar(5), 'abcde')) From RS_DangAn Where DA_ID='0013'", "ab"},
        {"Select IsNull(DA_XingBie, 'x' + 'yz') From RS_DangAn Where DA_ID='0013'", "xy"},
        {"Select IsNull(DA_XingBie, Convert(varchar(1), 'xyz')) From RS_DangAn Where DA_ID='0013'", "x"},
        {"Select Max(T.S) From (Select IsNull(DA_XingBie, Convert(varchar(10), 'abc')) As S From RS_DangAn Where DA_ID='0013') T",
         "ab"},
    });
}

// LIKE reads "[…]" classes and "[%]", "[_]", "[[]" as SQL Server does, without regard to case
// and to the value's trailing blanks.
TEST_F(SqlServerAnswersTest, LikeReadsPatternsAsSqlServerDoes)
{
    expectAnswers({
        {"Select Count(*) From Folio Where F_FoodName Like '[bt]%'", "5"},
        {"Select Count(*) From Folio Where F_FoodName Like '[a-c]%'", "2"},
        {"Select Count(*) From Folio Where F_FoodName Like '[^b]%'", "3"},
        {"Select Count(*) From Folio Where F_FoodName Not Like '[b]%'", "3"},
        {"Select Count(*) From Folio Where F_FoodName Like 'Be[e]r%'", "2"},
        {"Select Count(*) From Folio Where F_FoodName Like '_EA'", "3"},
        // the value's trailing blanks do not count, the pattern's do
        {"Select Count(*) From Folio Where F_FoodName Like 'beer'", "2"},
        {"Select Case When 'abc' Like 'abc ' Then 1 Else 0 End", "0"},
        // a wildcard in brackets is the character itself
        {"Select Case When '50%' Like '50[%]' Then 1 Else 0 End", "1"},
        {"Select Case When '505' Like '50[%]' Then 1 Else 0 End", "0"},
        {"Select Case When 'a_b' Like 'a[_]b' Then 1 Else 0 End", "1"},
        {"Select Case When 'axb' Like 'a[_]b' Then 1 Else 0 End", "0"},
        {"Select Case When '[x]' Like '[[]x]' Then 1 Else 0 End", "1"},
        {"Select Case When 'b' Like '[^a-c]' Then 1 Else 0 End", "0"},
        {"Select Case When 'xaxbxb' Like '%a%b' Then 1 Else 0 End", "1"},
        {"Select Case When 'xaxbxc' Like '%a%b' Then 1 Else 0 End", "0"},
        {"Select Case When '10%' Like '10!%' Escape '!' Then 1 Else 0 End", "1"},
        {"Select Case When '100' Like '10!%' Escape '!' Then 1 Else 0 End", "0"},
        // case is ignored beyond ASCII too, and Chinese text matches as it is
        {"Select Case When N'ÄBC' Like N'äbc' Then 1 Else 0 End", "1"},
        {"Select Case When N'青岛啤酒' Like N'%啤%' Then 1 Else 0 End", "1"},
        // a filter built from typed text: "[V]" in the text is a class holding V
        {"Select Count(*) From Master Where R_No like '%' + '[V]0' + '%'", "3"},
        {"Select Count(*) From Master Where MT_Note like '%[x]%'", "1"},
        {"Select Count(*) From Master Where R_No Like Null", "0"},
        // a "[" that no "]" closes is the character itself
        {"Select Case When 'a[b' Like 'a[b' Then 1 Else 0 End", "1"},
        {"Select Case When 'a[b' Like '%[%' Then 1 Else 0 End", "1"},
        {"Select Case When 'ab' Like 'a[b' Then 1 Else 0 End", "0"},
        {"Select Case When 'a[bc]' Like 'a[[]b%' Then 1 Else 0 End", "1"},
    });
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName) Values ('L1', 'X[1 Special')"));
    expectAnswers({
        {"Select Count(*) From Folio Where F_FoodName Like 'X[1%'", "1"},
        {"Select Count(*) From Folio Where F_FoodName Like '%[1 S%'", "1"},
    });
}

// A literal pattern that starts with plain text narrows the column to the NOCASE range of that
// text before the full match, so that an index on the column still serves; a pattern that
// starts with a wildcard or a class has no such range.
TEST(LikePrefixTest, LiteralStartStaysIndexable)
{
    db::TsqlSchema schema;
    schema.addColumn(QStringLiteral("Folio"), QStringLiteral("F_FoodName"), QStringLiteral("varchar(30)"));
    const QString sql = db::TsqlAdapter::adaptUncached(QStringLiteral("Select 1 From Folio Where F_FoodName Like 'Be[e]r%'"), &schema)
                            .front()
                            .sql;
    EXPECT_TRUE(sql.contains(QStringLiteral("F_FoodName COLLATE NOCASE >= 'be'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("F_FoodName COLLATE NOCASE < 'bf'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("tsql_like("))) << sql.toStdString();
    const QString leading = db::TsqlAdapter::adaptUncached(QStringLiteral("Select 1 From Folio Where F_FoodName Like '[b]%'"), &schema)
                                .front()
                                .sql;
    EXPECT_FALSE(leading.contains(QStringLiteral(">="))) << leading.toStdString();
}

TEST_F(SqlServerAnswersTest, LikeOnAnIndexedColumnSearchesItsIndex)
{
    exec(QStringLiteral("Insert Into VIPCardMaster (VCM_CardNo) Values ('00123');"
                        "Insert Into VIPCardMaster (VCM_CardNo) Values (N'００１２４');"
                        "Insert Into VIPCardMaster (VCM_CardNo) Values ('0100')"));
    db::TsqlSchema schema;
    schema.addColumn(QStringLiteral("VIPCardMaster"), QStringLiteral("VCM_CardNo"), QStringLiteral("varchar(22)"));
    const QString adapted = db::TsqlAdapter::adaptUncached(
                                QStringLiteral("Select Count(*) From VIPCardMaster Where VCM_CardNo Like N'００１%'"), &schema)
                                .front()
                                .sql;
    const db::ResultSet plan = connection.executeNative(QStringLiteral("EXPLAIN QUERY PLAN ") + adapted);
    QStringList steps;
    for (int r = 0; r < plan.rowCount(); ++r)
        steps << plan.at(r, plan.columnCount() - 1).toString();
    EXPECT_TRUE(steps.join(u'|').contains(QStringLiteral("USING COVERING INDEX IX_VIPCardMaster_CardNo")))
        << steps.join(u'|').toStdString();
    expectAnswers({
        {"Select Count(*) From VIPCardMaster Where VCM_CardNo Like N'００１%'", "2"},
        {"Select Count(*) From VIPCardMaster Where VCM_CardNo Like '001%'", "2"},
        {"Select Count(*) From VIPCardMaster Where VCM_CardNo Like '0%'", "3"},
    });
}

// ROUND: a negative length rounds to tens, hundreds …; a third argument other than 0 cuts; the
// result keeps its argument's type (numeric its scale, int stays int).
TEST_F(SqlServerAnswersTest, RoundKeepsTheTypeOfItsArgument)
{
    expectAnswers({
        {"Select Convert(varchar(10), Round(748.58, -1))", "750.00"},
        {"Select Convert(varchar(10), Round(748.58, -2))", "700.00"},
        {"Select Convert(varchar(10), Round(748.58, -4))", "0.00"},
        {"Select Round(748.58, -3)", "!Arithmetic overflow error converting expression to data type numeric."},
        {"Select Convert(varchar(10), Round(123.9994, 3))", "123.9990"},
        {"Select Convert(varchar(10), Round(123.9995, 3))", "124.0000"},
        {"Select Convert(varchar(10), Round(123.45, -2))", "100.00"},
        {"Select Convert(varchar(10), Round(150.75, 0))", "151.00"},
        {"Select Convert(varchar(10), Round(150.75, 0, 1))", "150.00"},
        {"Select Round(7, -1)", "10"},
        {"Select Round(-15, -1)", "-20"},
        {"Select Round(7, -1) / 3", "3"},
        {"Select Case When Round(F_Price, 0) = 38 Then 1 Else 0 End From Folio Where F_Price = 37.5", "1"},
        {"Select Round(Null, 1)", "NULL"},
        {"Select Round(1.5)", "!The round function requires 2 to 3 arguments."},
        // the decimal is rounded, not the binary double nearest to it (2.675 is held as 2.67499…)
        {"Select Convert(varchar(10), Round(2.675, 2))", "2.680"},
        {"Select Convert(varchar(10), Round(-2.675, 2))", "-2.680"},
        {"Select Convert(varchar(10), Round(1.005, 2))", "1.010"},
        {"Select Convert(varchar(10), Round(2.67, 2, 1))", "2.67"},
        {"Select Convert(varchar(10), Round(8.675, 2))", "8.680"},
        {"Select Round('abc', 1)", "!Error converting data type varchar to float."},
    });
}

// Conversions as SQL Server's CAST and CONVERT make them.
TEST_F(SqlServerAnswersTest, ConversionsFollowSqlServersTable)
{
    expectAnswers({
        // money and datetime round to int, numeric and float are cut
        {"Select Convert(int, Convert(money, 2.5))", "3"},
        {"Select Convert(int, Convert(money, -2.5))", "-3"},
        {"Select Convert(int, 2.5)", "2"},
        {"Select Convert(int, Convert(float, 2.5))", "2"},
        {"Select Convert(int, Convert(datetime, '2026-12-12 21:05'))", "46367"},
        {"Select Convert(int, Convert(datetime, '2026-12-12 09:05'))", "46366"},
        {"Select Convert(float, Convert(datetime, '1900-01-02 12:00'))", "1.5"},
        {"Select Convert(int, MT_Date) From Master", "!Explicit conversion from data type date to int is not allowed."},
        // a datetime as text without a style is style 0; text keeps its characters whatever the style
        {"Select Convert(varchar(30), Convert(datetime, '2026-12-12 21:05'))", "Dec 12 2026  9:05PM"},
        {"Select Cast(MT_CheckInDateTime As varchar(20)) From Master Where MT_ID='A1'", "Dec 12 2026 11:30PM"},
        {"Select Convert(varchar(10), '2026-12-12 21:05', 108)", "2026-12-12"},
        {"Select Convert(varchar(10), R_No, 120) From Master Where MT_ID='A1'", "V01"},
        // numeric(p, s) holds p digits
        {"Select Convert(numeric(5,2), 1234.5)", "!Arithmetic overflow error converting numeric to data type numeric."},
        {"Select Convert(varchar(10), Convert(numeric(5,2), 999.994))", "999.99"},
    });
}

// DATEADD keeps its date argument's type; datetime counts in 1/300 seconds; a date that names no
// day is out of range (Msg 242), text that is no date fails to convert (Msg 241).
TEST_F(SqlServerAnswersTest, DatesKeepTheirTypeAndRange)
{
    exec(QStringLiteral("Insert Into RS_BuMen (BM_No, BM_Name, BM_ShiYongYueFen) Values ('01', '前厅', 3);"
                        "Update RS_DangAn Set DA_BuMenBianHao = '01', DA_RuZhiRiQi = '2026-11-30' Where DA_ID = '0012'"));
    expectAnswers({
        {"Select DATEADD(month, 3, MT_Date) From Master Where MT_ID='A1'", "2027-02-12"},
        // the day a staff member becomes regular: the joining date plus the department's trial months
        {"Select DATEADD(month, BM.BM_ShiYongYueFen, DA.DA_RuZhiRiQi) From RS_DangAn DA "
         "Inner Join RS_BuMen BM On DA.DA_BuMenBianHao = BM.BM_No Where DA.DA_ID = '0012'",
         "2027-02-28"},
        {"Select Count(*) From Master Where DATEADD(day, 1, MT_Date) = '2026-11-13'", "1"},
        {"Select DATEADD(hour, 1, MT_Date) From Master", "!The datepart hour is not supported by date function dateadd for data type date."},
        {"Select DATEADD(month, 1, '2026-12-12')", "2027-01-12 00:00:00"},
        // datetime ticks: .000, .003, .007
        {"Select Convert(varchar(23), Convert(datetime, '2026-12-12 23:59:59.999'), 121)", "2026-12-13 00:00:00.000"},
        {"Select Convert(varchar(23), Convert(datetime, '2026-12-12 23:59:59.998'), 121)", "2026-12-12 23:59:59.997"},
        {"Select Convert(varchar(23), Convert(datetime, '2026-12-12 23:59:59.995'), 121)", "2026-12-12 23:59:59.997"},
        {"Select Convert(varchar(23), Convert(datetime, '2026-12-12 23:59:59.992'), 121)", "2026-12-12 23:59:59.993"},
        {"Select Convert(varchar(23), Convert(datetime, '2026-12-12 23:59:59.991'), 121)", "2026-12-12 23:59:59.990"},
        {"Select Convert(date, '2026-12-12 23:59:59.999')", "2026-12-12"},
        {"Select Count(*) From RS_KaoQinMingXi Where KQMX_Time <= '2026-11-30 23:59:59.999'", "2"},
        // out of range against malformed
        {"Select Convert(datetime, '2026-02-30')", "!The conversion of a varchar data type to a datetime data type resulted in an out-of-range value."},
        {"Select Convert(datetime, '1700-01-01')", "!The conversion of a varchar data type to a datetime data type resulted in an out-of-range value."},
        // the first and last days of the types
        {"Select Convert(datetime, '1752-12-31 23:59:59')", "!The conversion of a varchar data type to a datetime data type resulted in an out-of-range value."},
        {"Select Convert(varchar(10), Convert(datetime, '1753-01-01'), 120)", "1753-01-01"},
        {"Select Convert(varchar(10), Convert(date, '0001-01-01'), 120)", "0001-01-01"},
        {"Select Convert(varchar(23), Convert(datetime, '9999-12-31 23:59:59.997'), 121)", "9999-12-31 23:59:59.997"},
        {"Select DATEADD(day, 1, '2026-13-01')", "!The conversion of a varchar data type to a datetime data type resulted in an out-of-range value."},
        {"Select Convert(datetime, '2026-02-3x')", "!Conversion failed when converting date and/or time from character string."},
        {"Select Convert(date, '2026-02-30')", "!Conversion failed when converting date and/or time from character string."},
    });
}

// Operators whose operand types are known only when the statement runs decide as SQL Server
// does from the values; money columns store four decimals.
TEST_F(SqlServerAnswersTest, OperandsTypedOnlyAtRunTimeFollowTheSameRules)
{
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID) Values ('C3', 'Nuts', 1.23456, 1, 1);"
                        "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID) Values ('C3', 'Nuts', 0, 1, 2)"));
    exec(QStringLiteral("Update Folio Set F_Price = 2.00005 Where MT_ID='C3' And F_ImmediaPayID = 2"));
    expectAnswers({
        {"Select '12' + Sum(F_ImmediaPayID) From Folio Where MT_ID='C3'", "15"},
        {"Select '12' + T.S From (Select Sum(F_ImmediaPayID) As S From Folio Where MT_ID='C3') T", "15"},
        {"Select T.S + '12' From (Select Max(F_ImmediaPayID) + 1 As S From Folio Where MT_ID='C3') T", "15"},
        {"Select T.A / T.B From (Select Max(F_ImmediaPayID) * 7 As A, Max(F_ImmediaPayID) As B From Folio Where MT_ID='C3') T", "7"},
        {"Select T.A / T.B From (Select Max(F_ImmediaPayID) + 5 As A, Max(F_ImmediaPayID) As B From Folio Where MT_ID='C3') T", "3"},
        // a money column holds four decimals
        {"Select Count(*) From Folio Where MT_ID='C3' And F_ImmediaPayID = 1 And F_Price = 1.2346", "1"},
        {"Select Count(*) From Folio Where MT_ID='C3' And F_ImmediaPayID = 2 And F_Price = 2.0001", "1"},
    });
}

// Text meeting a number converts to the number whether the adapter knows the number's type (an
// aggregate of an int column: converted while adapting) or learns it only from the values (a
// view's column, which the schema does not type: tsql_add decides when the statement runs).
TEST_F(SqlServerAnswersTest, TextMeetingANumberConvertsOnBothPaths)
{
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID) Values ('C3', 'Nuts', 1, 1, 1);"
                        "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity, F_ImmediaPayID) Values ('C3', 'Nuts', 0, 1, 2)"));
    exec(QStringLiteral("Create View V_PayIds As Select MT_ID As VID, F_ImmediaPayID As VPay From Folio"));
    expectAnswers({
        // types known while adapting
        {"Select '12' + Sum(F_ImmediaPayID) From Folio Where MT_ID='C3'", "15"},
        {"Select Sum(F_ImmediaPayID) + '12' From Folio Where MT_ID='C3'", "15"},
        {"Select '12' + T.S From (Select Sum(F_ImmediaPayID) As S From Folio Where MT_ID='C3') T", "15"},
        {"Select 'x' + Sum(F_ImmediaPayID) From Folio Where MT_ID='C3'", "!Conversion failed when converting the varchar value 'x' to data type int."},
        // types known only from the values
        {"Select '12' + Sum(V.VPay) From V_PayIds V Where V.VID='C3'", "15"},
        {"Select Sum(V.VPay) + '12' From V_PayIds V Where V.VID='C3'", "15"},
        {"Select '12' + T.S From (Select Sum(VPay) As S From V_PayIds Where VID='C3') T", "15"},
        {"Select '1.5' + T.S From (Select Sum(VPay) As S From V_PayIds Where VID='C3') T",
         "!Conversion failed when converting the varchar value '1.5' to data type int."},
        {"Select T.I + T.S From (Select Max(VID) As I, Sum(VPay) As S From V_PayIds Where VID='C3') T",
         "!Conversion failed when converting the varchar value 'C3' to data type int."},
        // text meeting money converts to money, in SQL Server's words when it cannot
        {"Select Max(F_Price + MT_ID) From Folio Where MT_ID='C3'", "!Cannot convert a char value to money. The char value has incorrect syntax."},
    });
}

// A float expression written to a money column is stored as money holds it: four decimals.
TEST_F(SqlServerAnswersTest, FloatWrittenToMoneyIsStoredWithFourDecimals)
{
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName, F_Price) Values ('F1', 'Nuts', Convert(float, 1.23456))"));
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName, F_Price) Values ('F2', 'Nuts', 3)"));
    exec(QStringLiteral("Update Folio Set F_Price = F_Price * Convert(float, 0.123456) Where MT_ID='F2'"));
    exec(QStringLiteral("Update Folio Set F_Quantity = Convert(float, 2) / 3 Where MT_ID='F2'"));
    expectAnswers({
        {"Select Count(*) From Folio Where MT_ID='F1' And F_Price = 1.2346", "1"},
        {"Select Count(*) From Folio Where MT_ID='F2' And F_Price = 0.3704", "1"},
        {"Select Count(*) From Folio Where MT_ID='F2' And F_Quantity = 0.6667", "1"},
    });
}

// The venue's collation (Chinese_PRC_CI_AS) names no _WS (nor _KS): it is width-insensitive, so
// the full-width and half-width forms of a letter, digit or sign are the same character
// wherever text is compared, grouped or sorted. It stays accent-sensitive (AS).
TEST_F(SqlServerAnswersTest, TextComparesWithoutRegardToWidth)
{
    exec(QString::fromUtf8(
        "Insert Into Folio (MT_ID, F_FoodName) Values ('W1', 'Beer');"
        "Insert Into Folio (MT_ID, F_FoodName) Values ('W2', N'ＢＥＥＲ');"
        "Insert Into Folio (MT_ID, F_FoodName) Values ('W3', N'ｃｏｋｅ');"
        "Insert Into Folio (MT_ID, F_FoodName) Values ('W4', 'Apple');"
        "Insert Into Folio (MT_ID, F_FoodName) Values ('W5', N'Ｃａｆé');"
        "Insert Into Folio (MT_ID, F_FoodName) Values ('W6', 'Cafe');"
        "Insert Into Folio (MT_ID, F_FoodName) Values ('X7', 'Red Wine');"
        "Insert Into VIPCardMaster (VCM_ID, VCM_CardNo, VCM_GuestName) Values (1, '00123', N'张三');"
        "Insert Into VIPCardMaster (VCM_ID, VCM_CardNo, VCM_GuestName) Values (2, N'００４５６', N'ＪＯＨＮ');"
        "Insert Into VIPCardMaster (VCM_ID, VCM_CardNo, VCM_GuestName) Values (3, '00789', 'Mary')"));
    expectAnswers({
        {"Select Case When N'ＡＢＣ' = 'abc' Then 1 Else 0 End", "1"},
        {"Select Case When N'１２３' = '123' Then 1 Else 0 End", "1"},
        {"Select Case When N'１２３' <> '123' Then 1 Else 0 End", "0"},
        {"Select Case When N'（Ａ－１）' = '(a-1)' Then 1 Else 0 End", "1"},
        {"Select Case When N'abc　' = 'abc' Then 1 Else 0 End", "1"}, // a trailing ideographic space is a blank
        // an ideographic space inside a text is the space
        {"Select Case When N'Red　Wine' = 'red wine' Then 1 Else 0 End", "1"},
        {"Select Case When N'Red　Wine' Like 'red wine' Then 1 Else 0 End", "1"},
        {"Select Case When 'Red Wine' Like N'%d　w%' Then 1 Else 0 End", "1"},
        {"Select Case When N'Red　Wine' = 'redwine' Then 1 Else 0 End", "0"},
        {"Select Case When N'ｶ' = N'カ' Then 1 Else 0 End", "1"},     // half-width katakana
        {"Select Case When N'か' = N'カ' Then 1 Else 0 End", "1"},     // no _KS: kana types alike too
        {"Select Case When N'é' = 'e' Then 1 Else 0 End", "0"},       // accents still count
        {"Select Case When N'Ｂ' In ('a', 'b') Then 1 Else 0 End", "1"},
        {"Select Case When N'ＡＢＣ' < 'abd' Then 1 Else 0 End", "1"},
        {"Select Case When N'ＶＩＰ０１' Like 'vip%' Then 1 Else 0 End", "1"},
        {"Select Case When 'vip01' Like N'ＶＩＰ_１' Then 1 Else 0 End", "1"},
        {"Select Case When '7' Like N'[０-９]' Then 1 Else 0 End", "1"},
        {"Select CharIndex(N'ｂ', 'abc')", "2"},
        {"Select Replace('abc', N'Ｂ', 'x')", "axc"},
        // columns: "=", IN, LIKE, joins, grouping, DISTINCT and sorting
        {"Select Count(*) From Folio Where F_FoodName = 'beer'", "4"},
        {"Select Count(*) From Folio Where F_FoodName = N'ｂｅｅｒ'", "4"},
        {"Select Count(*) From Folio Where F_FoodName In (N'ＣＯＫＥ', 'apple')", "2"},
        {"Select Count(*) From Folio Where F_FoodName Like 'co%'", "1"},
        {"Select Count(*) From Folio Where F_FoodName Like N'%ＥＲ'", "4"},
        {"Select Count(*) From Folio Where F_FoodName Like 'cafe'", "1"},
        {"Select Count(*) From Folio Where F_FoodName Like N'ＣＡＦＥ'", "1"},
        {"Select Count(*) From Folio Where F_FoodName Like N'café'", "1"},
        {"Select Count(*) From Folio Where F_FoodName = N'Red　Wine'", "1"},
        {"Select Count(*) From Folio Where F_FoodName Like N'Red　W%'", "1"},
        {"Select Count(*) From Folio A Inner Join Folio B On A.F_FoodName = B.F_FoodName Where A.MT_ID = 'W2'", "4"},
        {"Select Count(*) From (Select F_FoodName From Folio Where MT_ID Like 'W%' Group By F_FoodName) T", "5"},
        {"Select Count(*) From (Select Distinct F_FoodName From Folio Where MT_ID Like 'W%') T", "5"},
        {"Select Count(*) From (Select Distinct RTrim(F_FoodName) From Folio Where MT_ID Like 'W%') T", "5"},
        {"Select Top 1 MT_ID From Folio Where MT_ID Like 'W%' Order By F_FoodName Desc, MT_ID", "W3"},
        {"Select Top 1 MT_ID From Folio Where MT_ID Like 'W%' And MT_ID <> 'W4' Order By F_FoodName, MT_ID", "W1"},
        // the member query's typed filters, full-width digits or letters against half-width rows and back
        {"Select Count(*) From VIPCardMaster VCM Where (VCM.VCM_CardNo Like N'%１２３%' ESCAPE '\\')", "1"},
        {"Select Count(*) From VIPCardMaster VCM Where (VCM.VCM_CardNo Like N'%456%' ESCAPE '\\')", "1"},
        {"Select Count(*) From VIPCardMaster VCM Where (VCM.VCM_CardNo Like N'００%' ESCAPE '\\')", "3"},
        {"Select Count(*) From VIPCardMaster VCM Where (VCM.VCM_GuestName Like N'%john%' ESCAPE '\\')", "1"},
        {"Select VCM_ID From VIPCardMaster Where VCM_CardNo = N'００１２３'", "1"},
    });
}

// A simple CASE compares its operand with each WHEN value as "=" does, by type precedence:
// text meeting an int converts to int ('1' equals 1), and a text that is no number fails.
TEST_F(SqlServerAnswersTest, SimpleCaseComparesByTypePrecedence)
{
    exec(QStringLiteral(
        "Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_FoodMoney, MT_TiChengJinE, MT_PayedMoney, MT_PayedMoney_NoSum) "
        "Values ('H1', '2026-12-11', 'O', 300, 120, 280, 30)"));
    expectAnswers({
        {"Select Case '1' When 0 Then 'a' When 1 Then 'b' Else 'c' End", "b"},
        {"Select Case '0' When 0 Then 'a' When 1 Then 'b' Else 'c' End", "a"},
        {"Select Case ' 2 ' When 0 Then 'a' When 2 Then 'b' Else 'c' End", "b"},
        {"Select Case 1 When '1' Then 'b' Else 'c' End", "b"},
        {"Select Case F_ImmediaPayID When '7' Then 'b' Else 'c' End From Folio Where F_VIPID Is Null And MT_ID='A1'", "b"},
        {"Select Case '1.0' When 1.0 Then 'b' Else 'c' End", "b"},
        {"Select Case 'x' When 0 Then 'a' Else 'c' End", "!Conversion failed when converting the varchar value 'x' to data type int."},
        {"Select Case 'abc' When 'ABC' Then 1 Else 0 End", "1"},
        {"Select Case MT_Date When '2026-11-12 00:00:00' Then 1 Else 0 End From Master Where MT_ID='A1'", "1"},
        // the group-performance printout's amount column with its report variable as text
        {"Select B.JinE From (Select Case '0' When 0 Then IsNull(MT.MT_FoodMoney,0) When 1 Then IsNull(MT.MT_TiChengJinE,0) "
         "Else IsNull(MT.MT_PayedMoney,0)-IsNull(MT.MT_PayedMoney_NoSum,0) End JinE From His_Master MT Where MT.MT_State='O') B",
         "300"},
        {"Select B.JinE From (Select Case '1' When 0 Then IsNull(MT.MT_FoodMoney,0) When 1 Then IsNull(MT.MT_TiChengJinE,0) "
         "Else IsNull(MT.MT_PayedMoney,0)-IsNull(MT.MT_PayedMoney_NoSum,0) End JinE From His_Master MT Where MT.MT_State='O') B",
         "120"},
        {"Select B.JinE From (Select Case '2' When 0 Then IsNull(MT.MT_FoodMoney,0) When 1 Then IsNull(MT.MT_TiChengJinE,0) "
         "Else IsNull(MT.MT_PayedMoney,0)-IsNull(MT.MT_PayedMoney_NoSum,0) End JinE From His_Master MT Where MT.MT_State='O') B",
         "250"},
    });
}

// A column of a UNION has the highest type of its selects wherever the UNION stands: inside a
// derived table or a sub-query, what reads the column (division, CONVERT to text) sees that type.
TEST_F(SqlServerAnswersTest, CompoundColumnsKeepTheirTypeInsideDerivedTables)
{
    exec(QStringLiteral(
        "Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_FoodMoney) Values ('H1', '2026-12-11', 'O', 300);"
        "Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_FoodMoney) Values ('H2', '2026-12-11', 'O', 45.5)"));
    expectAnswers({
        // int meeting money: the column is money, so 5 / 2 is 2.50, not 2
        {"Select Convert(varchar(20), Max(T.A) / 2) From (Select 5 As A Union All Select Convert(money, 1.5)) T", "2.50"},
        // int meeting numeric(3, 2): the column is numeric and shows two decimals
        {"Select Convert(varchar(20), T.A) From (Select 5 As A Union All Select 1.25) T Where T.A > 2", "5.00"},
        {"Select Convert(varchar(20), Sum(T.A)) From (Select 5 As A Union Select 1.25) T", "6.25"},
        // a sub-query's UNION: numeric(11, 1) from int and numeric(2, 1)
        {"Select Convert(varchar(20), (Select 3 Union All Select 1.5 Where 1 = 0))", "3.0"},
        // text meeting an int converts in every select
        {"Select Max(T.A) / 2 From (Select '0007' As A Union All Select 1) T", "3"},
        // the group-performance summary's shape: fixed rows of 0 beside money sums
        {"Select Convert(varchar(20), FZYJ.JE) From (Select 0 FenLei, '00' BM_No, 0 RC, 0 JE "
         "Union All Select 7, '04', Count(*), Sum(MT_FoodMoney) From His_Master Where MT_State='O') FZYJ Where FZYJ.FenLei = 0",
         "0.00"},
        {"Select Convert(varchar(20), FZYJ.JE / FZYJ.RC) From (Select 0 FenLei, '00' BM_No, 0 RC, 0 JE "
         "Union All Select 7, '04', Count(*), Sum(MT_FoodMoney) From His_Master Where MT_State='O') FZYJ Where FZYJ.FenLei = 7",
         "172.75"},
    });
}

// Decimal arithmetic is exact at its precision and scale (Precision, scale, and length: a sum
// keeps the larger scale, a product adds the scales, a quotient has at least 6 decimals and is
// cut there).
TEST_F(SqlServerAnswersTest, DecimalArithmeticIsExactAtItsScale)
{
    expectAnswers({
        {"Select Case When 0.1 + 0.2 = 0.3 Then 1 Else 0 End", "1"},
        {"Select Convert(varchar(20), 0.1 + 0.2)", "0.3"},
        {"Select Case When 1.1 * 1.1 = 1.21 Then 1 Else 0 End", "1"},
        {"Select Case When 0.7 + 0.1 - 0.8 = 0 Then 1 Else 0 End", "1"},
        {"Select Convert(varchar(30), 1.15 * 3)", "3.45"},
        // an int constant meets a decimal as numeric(its digits, 0): 1234.4 / 7 has
        // max(6, 1 + 1 + 1) decimals, an int column's value numeric(10, 0) gives 12
        {"Select Convert(varchar(30), 1234.4 / 7)", "176.342857"},
        {"Select Convert(varchar(30), 98765.4 / 3)", "32921.800000"},
        {"Select Convert(varchar(30), 10.0 / 3)", "3.333333"},
        {"Select Convert(varchar(30), Convert(numeric(9,6), 1.0) / 3)", "0.33333333"},
        {"Select Convert(varchar(30), 1.0 / Convert(int, 3))", "0.333333333333"},
        {"Select Convert(varchar(30), 1234.4 / Convert(int, 7))", "176.342857142857"},
        // a quotient is cut at its scale, not rounded
        {"Select Convert(varchar(30), 2.0 / 3)", "0.666666"},
        {"Select Convert(varchar(30), 2.0 / Convert(int, 3))", "0.666666666666"},
        {"Select Convert(varchar(30), Cast(1.67574 As decimal(38,10)) / Cast(10000 As decimal(38,10)))", "0.000167"},
        {"Select Convert(varchar(30), 0.3 / 0.1)", "3.000000"},
        // 1.0 / 3 is 0.333333 at its scale: three of it make no 1
        {"Select Case When 1.0 / 3 * 3 = 1 Then 1 Else 0 End", "0"},
        {"Select Convert(varchar(30), 1.0 / 3 * 3)", "0.999999"},
        {"Select Convert(varchar(30), Convert(numeric(12,4), 1234.5678) * 3)", "3703.7034"},
        // the time-slot analysis' share of a total, as its statements write it
        {"Select Case When 3=0 Then '' Else Cast(Cast(2*100.0/3 As numeric(8,2)) As varchar(24))+'%' End", "66.67%"},
        {"Select Case When 8=0 Then '' Else Cast(Cast(1*100.0/8 As numeric(8,2)) As varchar(24))+'%' End", "12.50%"},
        {"Select Cast(Cast(Sum(F_Price)*100.0/Sum(F_Price*3) As numeric(8,2)) As varchar(24))+'%' From Folio Where MT_ID='A1'",
         "33.33%"},
    });
}

// Money divided by money or by a whole number is money: SQL Server keeps four decimals and
// cuts the rest of the quotient.
TEST_F(SqlServerAnswersTest, MoneyDivisionKeepsFourDecimals)
{
    expectAnswers({
        {"Select Convert(varchar(20), Convert(money, 100) / Convert(money, 339) * 10000)", "2949.00"},
        {"Select Convert(varchar(20), Convert(money, 2) / 3, 2)", "0.6666"},
        {"Select Convert(varchar(20), Convert(money, -2) / 3, 2)", "-0.6666"},
        {"Select Convert(varchar(20), F_Price / 3, 2) From Folio Where F_Price = 37.5", "12.5000"},
        {"Select Convert(varchar(20), F_Price / F_Quantity, 2) From Folio Where F_Price = 37.5", "37.5000"},
        {"Select Convert(varchar(20), 10 / Convert(money, 3), 2)", "3.3333"},
        {"Select Convert(money, 1) / Convert(money, 0)", "!Divide by zero error encountered."},
        // an average of a bill's lines, as the summaries divide their sums
        {"Select Convert(varchar(20), Sum(F_Price) / 13, 2) From Folio Where MT_ID='A1'", "3.8076"},
    });
}

// ISNULL's result has its first argument's type: a number replacement converts to it too.
TEST_F(SqlServerAnswersTest, IsNullTakesItsFirstArgumentsNumberType)
{
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName, F_Price, F_VIPID) Values ('N1', 'Nuts', Null, Null)"));
    expectAnswers({
        {"Select IsNull(F_VIPID, 2.7) From Folio Where MT_ID='N1'", "2"},
        {"Select IsNull(F_VIPID, -2.7) From Folio Where MT_ID='N1'", "-2"},
        {"Select IsNull(F_VIPID, Convert(money, 2.5)) From Folio Where MT_ID='N1'", "3"},
        {"Select IsNull(F_VIPID, F_Price * 0 + 1.9) From Folio Where MT_ID='N1'", "NULL"},
        {"Select IsNull(F_VIPID, Convert(float, 1.9)) From Folio Where MT_ID='N1'", "1"},
        {"Select Convert(varchar(20), IsNull(F_Price, 1.23456), 2) From Folio Where MT_ID='N1'", "1.2346"},
        {"Select Case When IsNull(F_Price, 1.23456) = 1.2346 Then 1 Else 0 End From Folio Where MT_ID='N1'", "1"},
        {"Select IsNull(F_VIPID, F_ImmediaPayID) From Folio Where MT_ID='N1'", "NULL"},
    });
}

// A bit holds 1 for every value that is not 0, stored or converted; ~ of a bit is the other bit.
TEST_F(SqlServerAnswersTest, BitsHoldOneForEveryValueNotZero)
{
    exec(QStringLiteral("Insert Into QueryOperater (QO_ClerkNo, QO_IfUsed) Values ('001', 5);"
                        "Insert Into QueryOperater (QO_ClerkNo, QO_IfUsed) Values ('002', 0);"
                        "Insert Into QueryOperater (QO_ClerkNo, QO_IfUsed) Values ('003', 'true')"));
    exec(QStringLiteral("Insert Into QueryOperater (QO_ClerkNo, QO_IfUsed) Values ('004', 0)"));
    exec(QStringLiteral("Update QueryOperater Set QO_IfUsed = -2 Where QO_ClerkNo = '004'"));
    expectAnswers({
        {"Select QO_IfUsed From QueryOperater Where QO_ClerkNo = '001'", "1"},
        {"Select QO_IfUsed From QueryOperater Where QO_ClerkNo = '003'", "1"},
        {"Select QO_IfUsed From QueryOperater Where QO_ClerkNo = '004'", "1"},
        {"Select Count(*) From QueryOperater Where QO_IfUsed = 1", "3"},
        {"Select Convert(bit, 5)", "1"},
        {"Select Convert(bit, -0.5)", "1"},
        {"Select Convert(bit, 0)", "0"},
        {"Select ~QO_IfUsed From QueryOperater Where QO_ClerkNo = '001'", "0"},
        {"Select ~QO_IfUsed From QueryOperater Where QO_ClerkNo = '002'", "1"},
        {"Select ~Convert(bit, 7)", "0"},
        {"Select ~Convert(bit, 0)", "1"},
        {"Select Count(*) From QueryOperater Where ~QO_IfUsed = 1", "1"},
        {"Select ~5", "-6"},
    });
}

// Money to text in styles 0, 1 (commas, two decimals) and 2 (four decimals); a datetime where
// text is expected (LIKE, LEFT, LEN) is its style-0 text, as SQL Server converts it implicitly.
TEST_F(SqlServerAnswersTest, MoneyAndDateTimesBecomeTextAsSqlServerWritesThem)
{
    expectAnswers({
        {"Select Convert(varchar(30), Convert(money, 1234567.5))", "1234567.50"},
        {"Select Convert(varchar(30), Convert(money, 1234567.5), 0)", "1234567.50"},
        {"Select Convert(varchar(30), Convert(money, 1234567.5), 1)", "1,234,567.50"},
        {"Select Convert(varchar(30), Convert(money, 1234567.5), 2)", "1234567.5000"},
        {"Select Convert(varchar(30), Convert(money, 1234567.5), 126)", "1234567.5000"},
        {"Select Convert(varchar(30), Convert(money, -1234.5), 1)", "-1,234.50"},
        {"Select Convert(varchar(30), Convert(money, 123.456), 1)", "123.46"},
        {"Select Convert(varchar(30), F_Price, 1) From Folio Where F_Price = 37.5", "37.50"},
        {"Select Convert(varchar(30), Sum(F_Price * 1000), 1) From Folio Where MT_ID = 'A1'", "49,500.00"},
        {"Select Convert(varchar(30), 1234.5, 1)", "1234.5"},
        // a datetime is "mon dd yyyy hh:miAM" where text is expected
        {"Select Count(*) From Master Where MT_CheckInDateTime Like 'Dec 12 2026%'", "2"},
        {"Select Count(*) From Master Where MT_CheckInDateTime Like '2026-12%'", "0"},
        {"Select Count(*) From Master Where MT_CheckInDateTime Like '%11:30PM'", "1"},
        {"Select Left(MT_CheckInDateTime, 11) From Master Where MT_ID='A1'", "Dec 12 2026"},
        {"Select Right(MT_CheckInDateTime, 7) From Master Where MT_ID='A2'", "10:00AM"},
        {"Select Len(MT_CheckInDateTime) From Master Where MT_ID='A3'", "19"},
        {"Select Left(MT_CheckInDateTime, 6) + '|' From Master Where MT_ID='A1'", "Dec 12|"},
        {"Select Count(*) From Folio Where F_Price Like '37.50'", "1"},
        // + of text and a datetime converts the text to a datetime: it is no concatenation
        {"Select 'In: ' + MT_CheckInDateTime From Master Where MT_ID='A1'",
         "!Conversion failed when converting date and/or time from character string."},
    });
}

// SELECT * over *= keeps the written order; a case-sensitive collation still ignores trailing
// blanks; WITH TIES is refused by name.
TEST_F(SqlServerAnswersTest, SmallerRulesHoldToo)
{
    const db::ResultSet outer = connection.query(QStringLiteral("Select * From Master M, Folio F Where M.MT_ID =* F.MT_ID"));
    const db::ResultSet inner = connection.query(QStringLiteral("Select M.*, F.* From Master M Inner Join Folio F On M.MT_ID = F.MT_ID"));
    ASSERT_EQ(outer.columnCount(), inner.columnCount());
    for (int c = 0; c < outer.columnCount(); ++c)
        EXPECT_EQ(outer.fields[c].name, inner.fields[c].name) << "column " << c;
    expectAnswers({
        {"Select Case When 'abc' COLLATE Chinese_PRC_CS_AS = 'abc  ' Then 1 Else 0 End", "1"},
        {"Select Case When 'abc' COLLATE Chinese_PRC_CS_AS = 'ABC' Then 1 Else 0 End", "0"},
        {"Select Top 1 With Ties MT_ID From Master Order By MT_ID", "!TOP … WITH TIES is not supported on the embedded engine"},
    });
}

TEST_F(SqlServerAnswersTest, IdentityIsNullBeforeAnyInsert)
{
    db::Connection fresh;
    ASSERT_TRUE(fresh.open(db::Schema::connectionStringFor(databaseFile())));
    for (const char *statement : {"Select SCOPE_IDENTITY()", "Select @@IDENTITY"}) {
        SCOPED_TRACE(statement);
        EXPECT_TRUE(fresh.query(QString::fromLatin1(statement)).at(0, 0).isNull());
    }
    fresh.execute(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName) Values ('Z9', 'Nuts')"));
    EXPECT_EQ(fresh.query(QStringLiteral("Select SCOPE_IDENTITY()")).at(0, 0).toString(),
              fresh.query(QStringLiteral("Select Max(F_ID) From Folio")).at(0, 0).toString());
}

// The server's language names the weekdays and months; DATEPART(weekday) counts from its
// DATEFIRST (7, Sunday, for both languages).
TEST_F(SqlServerAnswersTest, UsEnglishIsTheDefaultLanguage)
{
    expectAnswers({
        {"Select DATENAME(weekday, '2026-12-14')", "Monday"},
        {"Select DATENAME(dw, '2026-12-13')", "Sunday"},
        {"Select DATENAME(month, '2026-12-14')", "December"},
        {"Select DATEPART(weekday, '2026-12-13')", "1"},
        {"Select DATEPART(dw, '2026-12-14')", "2"},
    });
}

class ChineseServerAnswersTest : public SqlServerAnswersTest
{
protected:
    QString connectionString() const override
    {
        return db::Schema::connectionStringFor(databaseFile(), QString::fromUtf8("简体中文"));
    }
};

TEST_F(ChineseServerAnswersTest, SimplifiedChineseNamesDaysAndMonths)
{
    exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_PayedMoney) Values ('H1', '2026-12-14', 'O', 100);"
                        "Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_PayedMoney) Values ('H2', '2026-12-13', 'O', 40);"
                        "Insert Into His_Master (MT_ID, MT_Date, MT_State, MT_PayedMoney) Values ('H3', '2026-12-13', 'O', 2)"));
    expectAnswers({
        {"Select DATENAME(weekday, '2026-12-14')", "星期一"},
        {"Select DATENAME(weekday, '2026-12-13')", "星期日"},
        {"Select DATENAME(month, '2026-12-14')", "十二月"},
        {"Select DATENAME(month, '2026-01-05')", "一月"},
        {"Select DATEPART(weekday, '2026-12-13')", "1"},
        {"Select DATEPART(weekday, '2026-12-19')", "7"},
        // style 0 names the month by the language's short name
        {"Select Convert(varchar(30), Convert(datetime, '2026-12-12 21:05'))", "12 12 2026  9:05PM"},
        // one row per weekday name, ordered by the weekday number, as the weekly comparison reads them
        {"Select Top 1 WeekDayName + ':' + Convert(varchar(10), Takings) From ("
         "Select DATENAME(weekday, MT_Date) As WeekDayName, DATEPART(weekday, MT_Date) As WeekDayNo, Sum(MT_PayedMoney) As Takings "
         "From His_Master Where MT_Date Between '2026-12-13' And '2026-12-19' And MT_State = 'O' "
         "Group By DATENAME(weekday, MT_Date), DATEPART(weekday, MT_Date)) T Order By WeekDayNo",
         "星期日:42.00"},
    });
}

TEST(ServerLanguageTest, UnknownLanguageIsRefusedByName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("language.db"));
    ASSERT_TRUE(db::Schema::createDatabaseFile(file));
    db::Connection connection;
    EXPECT_FALSE(connection.open(db::Schema::connectionStringFor(file, QStringLiteral("Klingon"))));
    EXPECT_TRUE(connection.lastError().contains(QStringLiteral("Klingon"))) << connection.lastError().toStdString();
    EXPECT_TRUE(connection.open(db::Schema::connectionStringFor(file, QStringLiteral("Simplified Chinese"))));
    EXPECT_EQ(connection.query(QStringLiteral("Select DATENAME(weekday, '2026-12-14')")).at(0, 0).toString(), QString::fromUtf8("星期一"));
}

// A file whose NOCASE indexes were built under SQLite's own NOCASE (as by an earlier build,
// which ordered full-width characters by code) has them rebuilt when the engine opens it: a
// seek in an index kept in another order misses rows.
TEST(NocaseIndexTest, IndexesOfAnEarlierOrderAreRebuiltOnOpen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("earlier.db"));
    ASSERT_TRUE(db::Schema::createDatabaseFile(file));
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        const char *older = "PRAGMA user_version = 0;"
                            "INSERT INTO VIPCardMaster (VCM_ID, VCM_CardNo) VALUES (1, '00100');"
                            "INSERT INTO VIPCardMaster (VCM_ID, VCM_CardNo) VALUES (2, '00200');"
                            "INSERT INTO VIPCardMaster (VCM_ID, VCM_CardNo) VALUES (3, '00300');"
                            "INSERT INTO VIPCardMaster (VCM_ID, VCM_CardNo) VALUES (4, '００１２３');"
                            "REINDEX NOCASE;";
        EXPECT_EQ(sqlite3_exec(raw, older, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
        sqlite3_close(raw);
    }
    db::Connection connection;
    ASSERT_TRUE(connection.open(db::Schema::connectionStringFor(file)));
    EXPECT_EQ(connection.query(QStringLiteral("Select Count(*) From VIPCardMaster Where VCM_CardNo = '00123'")).at(0, 0).toInt(), 1);
    EXPECT_EQ(connection.executeNative(QStringLiteral("PRAGMA integrity_check")).at(0, 0).toString(), QStringLiteral("ok"));
    EXPECT_EQ(connection.executeNative(QStringLiteral("PRAGMA user_version")).at(0, 0).toInt(), 1);
}

// The special item lists' tables: created by a guarded "create TABLE" when missing, with an
// identity key counting from 1 and NOT NULL columns; the same statement again does nothing.
TEST_F(SqlServerAnswersTest, AGuardedCreateTableRunsOnlyWhileTheTableIsMissing)
{
    const QString guarded = QStringLiteral(
        " IF NOT exists(SELECT name FROM syscolumns WHERE id = object_id('SpecialFood'))"
        " create TABLE SpecialFood (SF_ID numeric(12) identity(1,1) not null, SF_FoodNo varchar(6) not null,"
        " SF_FoodType tinyint not null, constraint PK_SpecialFood primary key nonclustered (SF_ID))");
    expectAnswers({{"Select Count(*) From syscolumns Where id = object_id('SpecialFood')", "0"}});
    connection.execute(guarded);
    exec(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('X01', 0)"));
    exec(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values ('X02', 1)"));
    connection.execute(guarded);
    expectAnswers({
        {"Select Count(*) From syscolumns Where id = object_id('SpecialFood')", "3"},
        {"Select Max(SF_ID) From SpecialFood", "2"},
        {"Select Count(*) From SpecialFood", "2"},
        {"Select SF_FoodNo From SpecialFood Where SF_ID = 2", "X02"},
    });
    EXPECT_THROW(connection.execute(QStringLiteral("Insert Into SpecialFood (SF_FoodNo, SF_FoodType) Values (Null, 0)")), db::DbError);
    EXPECT_THROW(connection.execute(QStringLiteral("Insert Into SpecialFood (SF_FoodNo) Values ('X03')")), db::DbError);
}

// The weekly comparisons: a weekday number that does not depend on the first day of the week
// (day 0 is 1900-01-01, a Monday), and figures chained by FULL OUTER JOIN on the weekday name.
TEST_F(ChineseServerAnswersTest, WeekdayNumbersFromDayZeroAndChainedFullOuterJoins)
{
    expectAnswers({
        {"Select DATEDIFF(day,0,'2017-03-06')%7+1", "1"},
        {"Select DATEDIFF(day,0,'2017-03-11')%7+1", "6"},
        {"Select DATEDIFF(day,0,'2017-03-12')%7+1", "7"},
        {"Select DATEDIFF(day,0,Convert(date,'2017-03-12'))%7+1", "7"},
        // A row that only the later statement has gets its name from that side.
        {"Select Count(*) From (Select IsNull(A.w,B.w) w,IsNull(A.v,0) v1,IsNull(B.v,0) v2 From "
         "(Select N'星期一' w,1 v Union All Select N'星期二',2) A FULL OUTER JOIN (Select N'星期二' w,20 v Union All Select N'星期三',30) B "
         "On A.w=B.w) A FULL OUTER JOIN (Select N'星期四' w,400 v) B On A.w=B.w",
         "4"},
        {"Select Sum(IsNull(A.v1,0)+IsNull(A.v2,0)+IsNull(B.v,0)) From (Select IsNull(A.w,B.w) w,IsNull(A.v,0) v1,IsNull(B.v,0) v2 From "
         "(Select N'星期一' w,1 v Union All Select N'星期二',2) A FULL OUTER JOIN (Select N'星期二' w,20 v Union All Select N'星期三',30) B "
         "On A.w=B.w) A FULL OUTER JOIN (Select N'星期三' w,400 v) B On A.w=B.w",
         "453"},
        {"Select Min(IsNull(A.w,B.w)) From (Select N'星期一' w) A FULL OUTER JOIN (Select N'星期日' w) B On A.w=B.w Where A.w Is Null",
         "星期日"},
        // Without coalescing, the name of a row of the later side alone is NULL.
        {"Select A.w From (Select N'星期一' w) A FULL OUTER JOIN (Select N'星期日' w) B On A.w=B.w Where B.w=N'星期日'", "NULL"},
    });
}

} // namespace
