// Statements of the families SQL Server's T-SQL reference documents function by function (the
// string functions, CONVERT's date and time styles, date arithmetic, comparisons inside
// functions, the result types of aggregates, TRUNCATE TABLE and identities, DATALENGTH), each
// with the answer its reference page gives. The embedded engine must give the same answer.

#include "EngineAnswers.h"
#include "support/DatabaseFixture.h"

namespace {

class SqlServerReferenceTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        exec(QStringLiteral(
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity) Values ('A1', 'Beer', 12, 1);"
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity) Values ('A1', 'BEER ', 37.5, 2);"
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity) Values ('B2', 'Tea', 3, 3);"
            "Insert Into Folio (MT_ID, F_FoodName, F_Price, F_Quantity) Values ('B2', Null, 4, 4)"));
    }

    void expectAnswers(std::initializer_list<EngineAnswer> answers) { expectEngineAnswers(connection, answers); }
};

// The examples and rules of each string function's reference page: NULL in, NULL out (CONCAT
// and CONCAT_WS aside), positions from 1, lengths in characters, comparisons by the collation.
TEST_F(SqlServerReferenceTest, StringFunctionsAnswerAsTheirReferencePages)
{
    expectAnswers({
        // ASCII, CHAR, NCHAR, UNICODE: codes of the server's code page (GBK) and of UTF-16
        {"Select ASCII('A')", "65"},
        {"Select ASCII('abc')", "97"},
        {"Select ASCII('')", "NULL"},
        {"Select ASCII(N'中')", "214"},
        {"Select CHAR(65)", "A"},
        {"Select CHAR(256)", "NULL"},
        {"Select CHAR(-1)", "NULL"},
        {"Select NCHAR(20013)", "中"},
        {"Select NCHAR(65536)", "NULL"},
        {"Select UNICODE(N'中国')", "20013"},
        {"Select UNICODE('')", "NULL"},
        // PATINDEX: LIKE's wildcards, the collation's comparison, 0 when absent
        {"Select PATINDEX('%ter%', 'interesting data')", "3"},
        {"Select PATINDEX('%en_ure%', 'Please ensure the door is locked')", "8"},
        {"Select PATINDEX('%[^ 0-9A-Za-z]%', 'Please ensure the door is locked!')", "33"},
        {"Select PATINDEX('%TER%', 'interesting')", "3"},
        {"Select PATINDEX('inter%', 'interesting')", "1"},
        {"Select PATINDEX('%xyz%', 'interesting')", "0"},
        {"Select PATINDEX('%a%', Null)", "NULL"},
        // CONCAT and CONCAT_WS: NULL is empty text, numbers and money convert as SQL Server writes them
        {"Select CONCAT('Happy ', 'Birthday ', 11, '/', '25')", "Happy Birthday 11/25"},
        {"Select CONCAT(Null, Null)", ""},
        {"Select CONCAT('a', Null, 'b')", "ab"},
        {"Select CONCAT('x', Convert(money, 12.5))", "x12.50"},
        {"Select CONCAT('In: ', Convert(datetime, '2026-01-05 21:05'))", "In: Jan  5 2026  9:05PM"},
        {"Select CONCAT_WS(',', '1 Microsoft Way', Null, Null, 'Redmond', 'WA', 98052)", "1 Microsoft Way,Redmond,WA,98052"},
        {"Select CONCAT_WS(',', Null, Null)", ""},
        {"Select CONCAT('a')", "!The concat function requires 2 to 254 arguments."},
        // SOUNDEX and DIFFERENCE
        {"Select SOUNDEX('Smith')", "S530"},
        {"Select SOUNDEX('Smythe')", "S530"},
        {"Select SOUNDEX('Blotchet-Halls')", "B432"},
        {"Select DIFFERENCE('Green', 'Greene')", "4"},
        {"Select DIFFERENCE('Blotchet-Halls', 'Greene')", "0"},
        // LOWER and UPPER beyond ASCII, the trims
        {"Select LOWER(N'ÀÉÎ')", "àéî"},
        {"Select UPPER(N'àéî abc')", "ÀÉÎ ABC"},
        {"Select LTRIM('   x ') + '|'", "x |"},
        {"Select RTRIM(' x   ') + '|'", " x|"},
        {"Select TRIM('  x  ') + '|'", "x|"},
        {"Select TRIM('.,! ' FROM '     #     test    .')", "#     test"},
        {"Select TRIM(LEADING '.,! ' FROM  '  .#  test  .') + '|'", "#  test  .|"},
        {"Select TRIM(TRAILING '.,! ' FROM '  .#  test  .') + '|'", "  .#  test|"},
        // REPLACE, REPLICATE, REVERSE, STUFF, TRANSLATE
        {"Select REPLACE('abcdefghicde', 'cde', 'xxx')", "abxxxfghixxx"},
        {"Select REPLICATE('0', 4)", "0000"},
        {"Select REVERSE('abc')", "cba"},
        {"Select REVERSE(1234)", "4321"},
        {"Select REVERSE(Null)", "NULL"},
        {"Select STUFF('abcdef', 2, 3, 'ijklmn')", "aijklmnef"},
        {"Select STUFF('abc', 0, 1, 'x')", "NULL"},
        {"Select STUFF('abc', 4, 1, 'x')", "NULL"},
        {"Select STUFF('abc', 2, -1, 'x')", "NULL"},
        {"Select STUFF('abc', 2, 5, 'x')", "ax"},
        {"Select STUFF('abc', 2, 1, Null)", "ac"},
        {"Select STUFF('abc', 2, 0, 'x')", "axbc"},
        {"Select TRANSLATE('2*[3+4]/{7-2}', '[]{}', '()()')", "2*(3+4)/(7-2)"},
        {"Select TRANSLATE('abc', 'ab', 'x')",
         "!The second and third arguments of the TRANSLATE built-in function must contain an equal number of characters."},
        // QUOTENAME, STRING_ESCAPE, STR
        {"Select QUOTENAME('abc[]def')", "[abc[]]def]"},
        {"Select QUOTENAME('abc', '''')", "'abc'"},
        {"Select QUOTENAME('a\"b', '\"')", "\"a\"\"b\""},
        {"Select QUOTENAME('abc', '{')", "{abc}"},
        {"Select QUOTENAME('abc', 'x')", "NULL"},
        {"Select STRING_ESCAPE('a\"b\\c/d', 'json')", "a\\\"b\\\\c\\/d"},
        {"Select STRING_ESCAPE(CHAR(10) + CHAR(9), 'json')", "\\n\\t"},
        {"Select STR(123.45, 6, 1)", " 123.5"},
        {"Select STR(123.45, 2, 2)", "**"},
        {"Select STR(123, 8, 3)", " 123.000"},
        {"Select STR(123.45)", "       123"},
        // STRING_AGG: NULLs left out with their separator, NULL without a value
        {"Select STRING_AGG(F_FoodName, ',') From Folio Where MT_ID = 'B2'", "Tea"},
        {"Select STRING_AGG(F_Quantity, '+') From Folio Where MT_ID = 'A1'", "1.00+2.00"}, // money shows two decimals
        {"Select STRING_AGG(F_FoodName, ',') From Folio Where MT_ID = 'none'", "NULL"},
        {"Select STRING_AGG(F_FoodName, ',') Within Group (Order By F_FoodName) From Folio",
         "!STRING_AGG … WITHIN GROUP is not supported on the embedded engine"},
        // FORMAT formats by .NET's cultures, which the engine does not have
        {"Select FORMAT(1234.5, 'N2')", "!The function FORMAT is not supported on the embedded engine"},
    });
}

// Each style of CONVERT's date and time table, from a datetime to text and from text back to
// a datetime (shown in style 121); two-digit years fall in 1950 to 2049.
TEST_F(SqlServerReferenceTest, DateStylesConvertBothWays)
{
    const char *const value = "Convert(datetime, '2026-01-05 21:05:06.120')";
    struct Style
    {
        int style;
        const char *text;
    };
    const Style styles[] = {
        {0, "Jan  5 2026  9:05PM"}, {100, "Jan  5 2026  9:05PM"}, {1, "01/05/26"}, {101, "01/05/2026"},
        {2, "26.01.05"}, {102, "2026.01.05"}, {3, "05/01/26"}, {103, "05/01/2026"}, {4, "05.01.26"},
        {104, "05.01.2026"}, {5, "05-01-26"}, {105, "05-01-2026"}, {6, "05 Jan 26"}, {106, "05 Jan 2026"},
        {7, "Jan 05, 26"}, {107, "Jan 05, 2026"}, {8, "21:05:06"}, {108, "21:05:06"},
        {9, "Jan  5 2026  9:05:06:120PM"}, {109, "Jan  5 2026  9:05:06:120PM"}, {10, "01-05-26"}, {110, "01-05-2026"},
        {11, "26/01/05"}, {111, "2026/01/05"}, {12, "260105"}, {112, "20260105"},
        {13, "05 Jan 2026 21:05:06:120"}, {113, "05 Jan 2026 21:05:06:120"}, {14, "21:05:06:120"}, {114, "21:05:06:120"},
        {20, "2026-01-05 21:05:06"}, {120, "2026-01-05 21:05:06"}, {21, "2026-01-05 21:05:06.120"},
        {121, "2026-01-05 21:05:06.120"}, {23, "2026-01-05"}, {126, "2026-01-05T21:05:06.120"},
        {127, "2026-01-05T21:05:06.120"},
    };
    for (const Style &s : styles) {
        const QByteArray toText = QStringLiteral("Select Convert(varchar(30), %1, %2)").arg(QLatin1StringView(value)).arg(s.style).toUtf8();
        expectAnswers({{toText.constData(), s.text}});
    }
    expectAnswers({
        {"Select Convert(varchar(30), Convert(datetime, '2026-01-05 11:05:06'), 22)", "01/05/26 11:05:06 AM"},
        {"Select Convert(varchar(30), Convert(datetime, '2026-01-05'), 99)",
         "!99 is not a valid style number when converting from datetime to a character string."},
        {"Select Convert(varchar(30), Convert(datetime, '2026-01-05'), 130)", "!not supported on the embedded engine"},
    });
    // text to datetime: each style's own form
    const Style inputs[] = {
        {0, "Jan  5 2026  9:05PM"}, {100, "Jan  5 2026  9:05PM"}, {1, "01/05/26"}, {101, "01/05/2026"},
        {2, "26.01.05"}, {102, "2026.01.05"}, {3, "05/01/26"}, {103, "05/01/2026"}, {104, "05.01.2026"},
        {105, "05-01-2026"}, {6, "05 Jan 26"}, {106, "05 Jan 2026"}, {7, "Jan 05, 26"}, {107, "Jan 05, 2026"},
        {109, "Jan  5 2026  9:05:06:120PM"}, {110, "01-05-2026"}, {11, "26/01/05"}, {111, "2026/01/05"},
        {12, "260105"}, {112, "20260105"}, {113, "05 Jan 2026 21:05:06:120"}, {120, "2026-01-05 21:05:06"},
        {121, "2026-01-05 21:05:06.120"}, {126, "2026-01-05T21:05:06.120"}, {127, "2026-01-05T21:05:06.120Z"},
    };
    for (const Style &s : inputs) {
        const QByteArray toDate = QStringLiteral("Select Convert(varchar(10), Convert(datetime, '%1', %2), 121)")
                                      .arg(QLatin1StringView(s.text)).arg(s.style).toUtf8();
        expectAnswers({{toDate.constData(), "2026-01-05"}});
    }
    expectAnswers({
        {"Select Convert(varchar(23), Convert(datetime, 'Jan  5 2026  9:05:06:120PM', 109), 121)", "2026-01-05 21:05:06.120"},
        {"Select Convert(varchar(23), Convert(datetime, '05 Jan 2026 21:05:06:120', 113), 121)", "2026-01-05 21:05:06.120"},
        {"Select Convert(varchar(23), Convert(datetime, 'Jan  5 2026  9:05PM'), 121)", "2026-01-05 21:05:00.000"},
        {"Select Convert(varchar(23), Convert(datetime, 'December 5, 2026'), 121)", "2026-12-05 00:00:00.000"},
        // the two digit year cutoff, 2049
        {"Select Convert(varchar(10), Convert(datetime, '01/05/49', 1), 121)", "2049-01-05"},
        {"Select Convert(varchar(10), Convert(datetime, '01/05/50', 1), 121)", "1950-01-05"},
        // after a colon the fraction counts thousandths, after a period tenths
        {"Select Convert(varchar(23), Convert(datetime, '2026-01-05 12:30:20:7'), 121)", "2026-01-05 12:30:20.007"},
        {"Select Convert(varchar(23), Convert(datetime, '2026-01-05 12:30:20.7'), 121)", "2026-01-05 12:30:20.700"},
    });
}

// DATEADD's end-of-month rule, DATEDIFF's boundary counting, a number added to a datetime,
// datetime's ticks of 1/300 second, and the int range of both functions.
TEST_F(SqlServerReferenceTest, DateArithmeticFollowsTheReference)
{
    expectAnswers({
        {"Select DATEADD(month, 1, '2006-08-30')", "2006-09-30 00:00:00"},
        {"Select DATEADD(month, 1, '2006-08-31')", "2006-09-30 00:00:00"},
        {"Select DATEADD(month, 1, '2024-01-31')", "2024-02-29 00:00:00"},
        {"Select DATEADD(day, 2147483648, '2006-07-31')", "!Arithmetic overflow error converting expression to data type int."},
        {"Select DATEADD(year, 2147483647, '2006-07-31')", "!Adding a value to a 'datetime' column caused an overflow."},
        {"Select DATEADD(millisecond, 1, '2026-01-05 00:00:00.000')", "2026-01-05 00:00:00"},
        {"Select DATEADD(millisecond, 2, '2026-01-05 00:00:00.000')", "2026-01-05 00:00:00.003"},
        {"Select DATEDIFF(year, '2005-12-31 23:59:59.997', '2006-01-01 00:00:00.000')", "1"},
        {"Select DATEDIFF(day, '2005-12-31 23:59:59.997', '2006-01-01 00:00:00.000')", "1"},
        {"Select DATEDIFF(millisecond, '2005-12-31 23:59:59.997', '2006-01-01 00:00:00.000')", "3"},
        {"Select DATEDIFF(week, '2026-12-12', '2026-12-13')", "1"},
        {"Select DATEDIFF(millisecond, '2000-01-01', '2026-01-01')",
         "!The datediff function resulted in an overflow. The number of dateparts separating two date/time instances is too "
         "large. Try to use datediff with a less precise datepart."},
        {"Select Convert(varchar(19), Convert(datetime, '2026-01-05') + 1.25, 120)", "2026-01-06 06:00:00"},
        {"Select DATEADD(xx, 1, '2026-01-05')", "!'xx' is not a recognized dateadd option."},
        {"Select DATEDIFF(yy2, '2026-01-05', '2026-01-06')", "!'yy2' is not a recognized datediff option."},
        {"Select DATEPART(q1, '2026-01-05')", "!'q1' is not a recognized datepart option."},
    });
}

// NULLIF, IIF, CHOOSE, CASE and IN compare as the comparison operators do: by the collation
// (case-, width-insensitive, trailing blanks ignored) and by the types' precedence.
TEST_F(SqlServerReferenceTest, ComparisonsInsideFunctionsFollowTheCollation)
{
    expectAnswers({
        {"Select NULLIF('abc', 'ABC')", "NULL"},
        {"Select NULLIF('abc', 'abc  ')", "NULL"},
        {"Select NULLIF(N'ＡＢＣ', 'abc')", "NULL"},
        {"Select NULLIF('abc', 'abd')", "abc"},
        {"Select NULLIF('12', 12)", "NULL"},
        {"Select NULLIF(F_FoodName, 'beer') From Folio Where F_Quantity = 1", "NULL"},
        {"Select IsNull(NULLIF(F_Quantity, 1), 0) From Folio Where F_Quantity = 1", "0"},
        {"Select IIF('a' = 'A', 'same', 'other')", "same"},
        {"Select IIF(N'ａ' = 'A', 'same', 'other')", "same"},
        {"Select IIF(1 > 2, 'yes', 'no')", "no"},
        {"Select IIF(Null = 1, 1, 0)", "0"},
        {"Select CHOOSE(2, 'a', 'b', 'c')", "b"},
        {"Select CHOOSE(4, 'a', 'b', 'c')", "NULL"},
        {"Select CHOOSE(2.7, 'a', 'b', 'c')", "b"},
        {"Select CHOOSE('3', 'a', 'b', 'c')", "c"},
        {"Select Case 'abc' When 'ABC' Then 1 Else 0 End", "1"},
        {"Select Case When 'abc' In ('ABC', 'x') Then 1 Else 0 End", "1"},
        {"Select Case When N'ａ' In ('A') Then 1 Else 0 End", "1"},
        {"Select Case When '12' In (12, 13) Then 1 Else 0 End", "1"},
        {"Select Count(*) From Folio Where F_FoodName In ('BEER', 'tea')", "3"},
    });
}

// The result type of each aggregate as its reference page gives it, seen in the decimals its
// text shows: SUM of decimal(p, s) is decimal(38, s), AVG decimal(38, max(s, 6)); of money
// money; of int int.
TEST_F(SqlServerReferenceTest, AggregatesHaveTheirReferenceTypes)
{
    expectAnswers({
        {"Select Convert(varchar(40), Avg(Convert(decimal(10,2), F_Price))) From Folio Where MT_ID = 'A1'", "24.750000"},
        {"Select Convert(varchar(40), Avg(Convert(decimal(10,8), F_Price / 100))) From Folio Where MT_ID = 'A1'", "0.24750000"},
        {"Select Convert(varchar(40), Sum(Convert(decimal(10,2), F_Price))) From Folio Where MT_ID = 'A1'", "49.50"},
        {"Select Convert(varchar(40), Avg(F_Price)) From Folio Where MT_ID = 'A1'", "24.75"},
        {"Select Convert(varchar(40), Sum(F_Price)) From Folio Where MT_ID = 'A1'", "49.50"},
        {"Select Avg(T.X) From (Select 1 As X Union All Select 2) T", "1"},
        {"Select Sum(T.X) / 2 From (Select 1 As X Union All Select 2) T", "1"},
        {"Select Convert(varchar(40), Avg(F_Quantity)) From Folio Where MT_ID = 'A1'", "1.50"},
        {"Select Count(*) / 3 From Folio", "1"},
    });
}

// TRUNCATE TABLE empties the table and starts its identity at the seed again; an identity that
// grows by other than 1 is refused by name.
TEST_F(SqlServerReferenceTest, TruncateTableStartsTheIdentityAgain)
{
    exec(QStringLiteral("Truncate Table Folio"));
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_FoodName) Values ('C3', 'Nuts')"));
    expectAnswers({{"Select F_ID From Folio", "1"}, {"Select SCOPE_IDENTITY()", "1"}});
    exec(QStringLiteral("Create Table Stamp (ST_ID int Identity(1,1) Not Null, ST_Name varchar(10))"));
    exec(QStringLiteral("Insert Into Stamp (ST_Name) Values ('a'); Insert Into Stamp (ST_Name) Values ('b')"));
    exec(QStringLiteral("Truncate Table dbo.Stamp"));
    exec(QStringLiteral("Insert Into Stamp (ST_Name) Values ('c')"));
    // IDENTITY(seed, 1) gives the seed first, and again after TRUNCATE TABLE
    exec(QStringLiteral("Create Table Ticket (TK_ID int Identity(100, 1) Not Null, TK_Name varchar(10))"));
    exec(QStringLiteral("Insert Into Ticket (TK_Name) Values ('a'); Insert Into Ticket (TK_Name) Values ('b')"));
    expectAnswers({{"Select Max(TK_ID) From Ticket", "101"}});
    exec(QStringLiteral("Truncate Table Ticket"));
    exec(QStringLiteral("Insert Into Ticket (TK_Name) Values ('c')"));
    expectAnswers({
        {"Select ST_ID From Stamp Where ST_Name = 'c'", "1"},
        {"Select TK_ID From Ticket Where TK_Name = 'c'", "100"},
        {"Create Table Stamp2 (ST_ID int Identity(100, 10), ST_Name varchar(10))", "!IDENTITY(100, 10) is not supported on the embedded engine"},
    });
}

// DATALENGTH of an N'…' literal counts two bytes a UTF-16 unit; varchar text the bytes of the
// server's code page.
TEST_F(SqlServerReferenceTest, DataLengthOfNationalTextCountsTwoBytesAUnit)
{
    expectAnswers({
        {"Select DATALENGTH(N'abc')", "6"},
        {"Select DATALENGTH(N'张三a')", "6"},
        {"Select DATALENGTH(N'')", "0"},
        {"Select DATALENGTH('abc')", "3"},
        {"Select DATALENGTH('张三a')", "5"},
    });
}

// What the adapter refused in its own words is refused in SQL Server's.
TEST_F(SqlServerReferenceTest, RefusalsUseSqlServersWords)
{
    expectAnswers({
        {"Select 'abc", "!Unclosed quotation mark after the character string 'abc'."},
        {"Select [abc", "!Unclosed quotation mark after the character string 'abc'."},
        {"Select 1 /* open", "!Missing end comment mark '*/'."},
        {"Select DATEADD('day', 1, '2026-01-05')", "!Invalid parameter 1 specified for dateadd."},
        {"Select Convert(datetime, '2026-01-05', 99)", "!99 is not a valid style number when converting"},
    });
}

} // namespace
