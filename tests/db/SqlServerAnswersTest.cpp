// Statements whose meaning depends on types, each with the answer SQL Server gives for it
// (from SQL Server's rules of type precedence, implicit conversion, collation, money and
// integer arithmetic). The embedded engine must give the same answer.

#include "db/DbError.h"
#include "support/DatabaseFixture.h"

namespace {

struct Answer
{
    const char *statement;
    // The first column of the first row as text, "NULL" for NULL, or "!" and the text of
    // the error SQL Server raises.
    const char *expected;
};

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
        // A table the adapter creates itself: its columns' types must be known at once.
        exec(QStringLiteral("Create Table RS_KaoQinMingXi (DA_ID varchar(10), KQMX_Time datetime)"));
        exec(QStringLiteral(
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-12-13 00:00:00');"
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-12-13 08:00:00');"
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-11-30 23:59:59');"
            "Insert Into RS_KaoQinMingXi (DA_ID, KQMX_Time) Values ('0012', '2026-12-01 00:00:00')"));
        exec(QStringLiteral("Insert Into RS_DangAn (DA_ID) Values ('0012'); Insert Into RS_DangAn (DA_ID) Values ('0013')"));
    }

    QString answer(const char *statement)
    {
        try {
            const db::ResultSet rs = connection.query(QString::fromUtf8(statement));
            if (rs.rowCount() == 0 || rs.columnCount() == 0)
                return QStringLiteral("(no row)");
            const QVariant value = rs.at(0, 0);
            return value.isNull() ? QStringLiteral("NULL") : value.toString();
        } catch (const db::DbError &e) {
            return u'!' + e.message();
        }
    }

    void expectAnswers(std::initializer_list<Answer> answers)
    {
        for (const Answer &row : answers) {
            SCOPED_TRACE(row.statement);
            const QString expected = QString::fromUtf8(row.expected);
            const QString actual = answer(row.statement);
            if (expected.startsWith(u'!'))
                EXPECT_TRUE(actual.startsWith(u'!') && actual.contains(expected.mid(1))) << actual.toStdString();
            else
                EXPECT_EQ(actual.toStdString(), expected.toStdString());
        }
    }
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
        // them (money counts as 4), a quotient keeps at least 6
        {"Select Convert(varchar(20), 1.5 + 2.25)", "3.75"},
        {"Select Convert(varchar(20), F_Price*0.9) From Folio Where F_Price=12", "10.80000"},
        {"Select Convert(varchar(20), 7.0/2)", "3.500000000000"},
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

} // namespace
