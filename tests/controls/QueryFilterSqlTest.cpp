#include "controls/BillTables.h"
#include "controls/DepartmentChoices.h"
#include "controls/QuerySql.h"
#include "controls/TakenWhole.h"
#include "controls/TimeWindow.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using controls::TimeWindow;

// The rows of a one-column query, in order.
QStringList column(db::Connection &connection, const QString &sql)
{
    db::Dataset query(&connection);
    query.open(sql);
    QStringList out;
    for (query.first(); !query.eof(); query.next())
        out << query.field(0).asString();
    return out;
}

class QueryFilterSqlTest : public DatabaseFixture
{
};

TEST(QuerySql, LiteralsAndLikePatterns)
{
    EXPECT_EQ(controls::sqlNText(QStringLiteral("营业'主单")), QStringLiteral("N'营业''主单'"));
    EXPECT_EQ(controls::likeEscaped(QStringLiteral("50%_[x]\\")), QStringLiteral("50\\%\\_\\[x]\\\\"));
    EXPECT_EQ(controls::sqlLikeContains(QStringLiteral("A'1")), QStringLiteral("'%A''1%' ESCAPE '\\'"));
    EXPECT_EQ(controls::sqlLikePrefix(QStringLiteral("01")), QStringLiteral("'01%' ESCAPE '\\'"));
}

// What SQL Server answers for "R_Name LIKE <pattern>": the typed text matches only itself,
// wherever it stands in the name, without regard to case.
TEST_F(QueryFilterSqlTest, LikeContainsMatchesTheTypedTextLiterally)
{
    exec(QStringLiteral("CREATE TABLE Rooms (R_Name varchar(20))"));
    exec(QStringLiteral("INSERT INTO Rooms VALUES ('A''1'), ('A11'), ('A_1'), ('AB1'), ('50%'), ('500'), ('[1]'), ('1'),"
                        " ('x\\y'), ('A08'), ('18'), ('800'), ('a08')"));
    const struct
    {
        const char *typed;
        QStringList matches;
    } cases[] = {
        {"A'1", {"A'1"}},
        {"_", {"A_1"}},
        {"A_1", {"A_1"}},
        {"%", {"50%"}},
        {"[1]", {"[1]"}},
        {"\\", {"x\\y"}},
        {"8", {"A08", "18", "800", "a08"}},
        {"a0", {"A08", "a08"}},
    };
    for (const auto &c : cases) {
        const QString sql = QStringLiteral("Select R_Name From Rooms Where R_Name like ")
                          + controls::sqlLikeContains(QString::fromUtf8(c.typed)) + QStringLiteral(" Order By R_Name");
        QStringList expected = c.matches;
        expected.sort(Qt::CaseInsensitive);
        QStringList got = column(connection, sql);
        got.sort(Qt::CaseInsensitive);
        EXPECT_EQ(got, expected) << c.typed;
    }
}

TEST(TimeWindow, ReadsTimeBoxesStrictly)
{
    EXPECT_EQ(TimeWindow::parseTime(QStringLiteral("23:59:59")), QTime(23, 59, 59));
    EXPECT_EQ(TimeWindow::parseTime(QStringLiteral("8:05")), QTime(8, 5));
    for (const char *bad : {"", "  ", "24:00:00", "12:60:00", "noon", "::"})
        EXPECT_FALSE(TimeWindow::parseTime(QString::fromUtf8(bad)).isValid()) << bad;
    EXPECT_FALSE(TimeWindow::fromTexts(QString(), QStringLiteral("23:59:59")).has_value());
    EXPECT_FALSE(TimeWindow::fromTexts(QStringLiteral("00:00:00"), QStringLiteral("x")).has_value());
}

TEST(TimeWindow, AnEndNotLaterThanTheBeginWrapsPastMidnight)
{
    const struct
    {
        QTime begin, end;
        bool wraps;
        QList<QTime> inside, outside;
    } cases[] = {
        {QTime(8, 0), QTime(17, 0), false, {QTime(8, 0), QTime(12, 0), QTime(17, 0)}, {QTime(7, 59, 59), QTime(17, 0, 1)}},
        {QTime(20, 0), QTime(2, 0), true, {QTime(20, 0), QTime(23, 59, 59), QTime(0, 0), QTime(2, 0)},
         {QTime(19, 59, 59), QTime(2, 0, 1), QTime(12, 0)}},
        {QTime(8, 0), QTime(8, 0), true, {QTime(0, 0), QTime(7, 59), QTime(8, 0), QTime(23, 59, 59)}, {}},
    };
    for (const auto &c : cases) {
        const TimeWindow window(c.begin, c.end);
        EXPECT_EQ(window.wrapsMidnight(), c.wraps);
        for (const QTime &t : c.inside)
            EXPECT_TRUE(window.contains(t)) << t.toString().toStdString();
        for (const QTime &t : c.outside)
            EXPECT_FALSE(window.contains(t)) << t.toString().toStdString();
    }
}

TEST_F(QueryFilterSqlTest, TimeWindowConditionSelectsAsTheWindowSays)
{
    exec(QStringLiteral("CREATE TABLE Bills (MT_ID varchar(10), MT_CheckInDateTime datetime)"));
    exec(QStringLiteral("INSERT INTO Bills VALUES ('b1', '2026-03-01 19:59:59'), ('b2', '2026-03-01 20:00:00'),"
                        " ('b3', '2026-03-01 23:59:59'), ('b4', '2026-03-02 00:00:00'), ('b5', '2026-03-02 02:00:00'),"
                        " ('b6', '2026-03-02 02:00:01'), ('b7', '2026-03-02 12:00:00')"));
    const QString expression = QStringLiteral("CONVERT(varchar(100), MT_CheckInDateTime, 24)");
    const auto select = [&](const TimeWindow &window) {
        return column(connection, QStringLiteral("Select MT_ID From Bills Where ") + window.sqlCondition(expression)
                                      + QStringLiteral(" Order By MT_ID"));
    };
    EXPECT_EQ(select(TimeWindow(QTime(20, 0), QTime(2, 0))), (QStringList{"b2", "b3", "b4", "b5"}));
    EXPECT_EQ(select(TimeWindow(QTime(2, 0), QTime(20, 0))), (QStringList{"b1", "b2", "b5", "b6", "b7"}));
    EXPECT_EQ(select(TimeWindow(QTime(12, 0), QTime(12, 0))).size(), 7);
}

TEST(BillTables, CurrentTablesOnlyForTheBusinessDate)
{
    const QString business = QStringLiteral("2026-03-09");
    const QDate today(2026, 3, 9);
    EXPECT_EQ(controls::BillTables::forDate(today, business).master(), QStringLiteral("Master"));
    EXPECT_EQ(controls::BillTables::forDate(today, business).folio(), QStringLiteral("Folio"));
    EXPECT_EQ(controls::BillTables::forDate(today.addDays(-1), business).master(), QStringLiteral("His_Master"));
    EXPECT_EQ(controls::BillTables::forDate(today.addDays(-1), business).folio(), QStringLiteral("His_Folio"));
    EXPECT_FALSE(controls::BillTables::forRange(today, today, business).history);
    EXPECT_TRUE(controls::BillTables::forRange(today.addDays(-1), today, business).history);
    EXPECT_TRUE(controls::BillTables::forRange(today, today.addDays(1), business).history);
    EXPECT_TRUE(controls::BillTables::forDate(QDate(), business).history); // no date: not the business date
}

TEST(DepartmentChoices, IndentedByTwoDotsPerLevelBelowTheTop)
{
    EXPECT_EQ(controls::dottedDepartmentName(QStringLiteral("营销部"), 1), QStringLiteral("营销部"));
    EXPECT_EQ(controls::dottedDepartmentName(QStringLiteral("一组"), 2), QStringLiteral("..一组"));
    EXPECT_EQ(controls::dottedDepartmentName(QStringLiteral("A"), 3), QStringLiteral("....A"));
    EXPECT_EQ(controls::dottedDepartmentName(QStringLiteral("A"), 0), QStringLiteral("A"));
}

TEST(TakenWhole, HalvesGoToTheEvenNeighbour)
{
    const struct
    {
        QVariant value;
        qint64 whole;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {1234.56, 1235}, {0.49, 0}, {QVariant(), 0}, {QStringLiteral("12.5"), 12},
        {7, 7}, {2147483647.4, 2147483647}, {-2147483648.5, -2147483648LL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(controls::takenWhole(c.value), c.whole) << c.value.toString().toStdString();
}

// A figure that is no number or has no 32-bit whole number is refused, never carried on as 0 or
// as a wrapped integer.
TEST(TakenWhole, RefusesWhatIsNoNumberOrDoesNotFit)
{
    const QVariant refused[] = {QStringLiteral("abc"), 2147483647.5, -2147483649.0, 1e19, -1e300,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const QVariant &value : refused)
        EXPECT_THROW(controls::takenWhole(value), db::DbError) << value.toString().toStdString();
}

} // namespace
