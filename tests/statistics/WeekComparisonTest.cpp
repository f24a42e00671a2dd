// The weekly comparison the analyses share: which week a date stands for, and the chained
// statement's rows on a server that speaks 简体中文.
#include "WeekFixture.h"

#include "statistics/WeekComparison.h"

namespace {

TEST(ComparedWeeksTest, ADateStandsForItsMondayToSundayWeekAndTheSevenDaysBefore)
{
    struct Case
    {
        const char *chosen;
        const char *thisWeek;
        const char *lastWeek;
    };
    const Case cases[] = {
        {"2017-03-12", "本周：2017-03-06 - 2017-03-12", "上周：2017-02-27 - 2017-03-05"}, // a Sunday ends its week
        {"2017-03-06", "本周：2017-03-06 - 2017-03-12", "上周：2017-02-27 - 2017-03-05"}, // a Monday starts one
        {"2017-03-09", "本周：2017-03-06 - 2017-03-12", "上周：2017-02-27 - 2017-03-05"},
        {"2017-01-01", "本周：2016-12-26 - 2017-01-01", "上周：2016-12-19 - 2016-12-25"}, // across the year
        {"2016-03-01", "本周：2016-02-29 - 2016-03-06", "上周：2016-02-22 - 2016-02-28"}, // a leap day
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        const ComparedWeeks weeks = ComparedWeeks::containing(QDate::fromString(QString::fromUtf8(c.chosen), Qt::ISODate));
        EXPECT_EQ(weeks.thisWeekLabel(), QString::fromUtf8(c.thisWeek));
        EXPECT_EQ(weeks.lastWeekLabel(), QString::fromUtf8(c.lastWeek));
    }
}

TEST(ComparedWeeksTest, FigureFieldsComeThisWeekFirstAndTitleTheirSeriesByBandAndCaption)
{
    const QStringList fields = {QStringLiteral("N_星期_N"), QStringLiteral("本周_营业额_Y"), QStringLiteral("上周_营业额_Y"),
                                QStringLiteral("本周_挂账_Y"), QStringLiteral("MT_ID"), QStringLiteral("上周_挂账_Y")};
    EXPECT_EQ(weekFigureFields(fields), (QStringList{QStringLiteral("本周_营业额_Y"), QStringLiteral("本周_挂账_Y"),
                                                     QStringLiteral("上周_营业额_Y"), QStringLiteral("上周_挂账_Y")}));
    // A payment way's own "_" (kept in the alias as "＿") shows as its name has it.
    EXPECT_EQ(weekSeriesTitle(QStringLiteral("上周_挂账_Y")), QStringLiteral("上周_挂账"));
    EXPECT_EQ(weekSeriesTitle(QStringLiteral("本周_挂＿账_Y")), QStringLiteral("本周_挂_账"));
    EXPECT_EQ(weekRowOf(QStringLiteral("本周_挂账")), 0);
    EXPECT_EQ(weekRowOf(QStringLiteral("上周_挂账")), 1);
}

using WeekComparisonTest = WeekFixture;

TEST_F(WeekComparisonTest, WeekdaysComeMondayToSundayEachNamedFromWhicheverFigureOrWeekHasIt)
{
    // Revenue on this Monday and last Monday, last Tuesday only, this Saturday and Sunday; the
    // second figure alone on Wednesday (this week) and on last Thursday.
    addLine(QStringLiteral("A"), QStringLiteral("2017-03-06"), QStringLiteral("P"), QStringLiteral("01"), 1000, 1);
    addLine(QStringLiteral("B"), QStringLiteral("2017-02-27"), QStringLiteral("P"), QStringLiteral("01"), 800, 1);
    addLine(QStringLiteral("C"), QStringLiteral("2017-02-28"), QStringLiteral("P"), QStringLiteral("01"), 500, 1);
    addLine(QStringLiteral("D"), QStringLiteral("2017-03-12"), QStringLiteral("P"), QStringLiteral("01"), 200, 1);
    addLine(QStringLiteral("E"), QStringLiteral("2017-03-11"), QStringLiteral("P"), QStringLiteral("01"), 300, 1);
    addLine(QStringLiteral("F"), QStringLiteral("2017-03-08"), QStringLiteral("P"), QStringLiteral("05"), 150, 1);
    addLine(QStringLiteral("G"), QStringLiteral("2017-03-02"), QStringLiteral("P"), QStringLiteral("05"), 70, 1);
    addLine(QStringLiteral("H"), QStringLiteral("2017-03-13"), QStringLiteral("P"), QStringLiteral("01"), 9, 1); // next week

    WeekComparison comparison(ComparedWeeks::containing(QDate(2017, 3, 12)));
    const QString lines = QStringLiteral(" From His_Folio F,His_Master M Where (F.MT_ID=M.MT_ID) And (F.F_Flag='P')");
    comparison.add({QStringLiteral("营业额"), QStringLiteral("M.MT_Date"), lines + QStringLiteral(" And (F.FD_No='01')"),
                    QStringLiteral("F.F_Price*F.F_Quantity")});
    comparison.add({QStringLiteral("挂_账"), QStringLiteral("M.MT_Date"), lines + QStringLiteral(" And (F.FD_No='05')"),
                    QStringLiteral("F.F_Price*F.F_Quantity")});
    EXPECT_EQ(comparison.thisWeekAliases(), (QStringList{QStringLiteral("[本周_营业额_Y]"), QStringLiteral("[本周_挂＿账_Y]")}));

    const db::ResultSet rs = connection.query(comparison.statement());
    QStringList names;
    for (const db::FieldDef &field : rs.fields)
        names << field.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("N_星期_N"), QStringLiteral("本周_营业额_Y"), QStringLiteral("本周_挂＿账_Y"),
                                  QStringLiteral("上周_营业额_Y"), QStringLiteral("上周_挂＿账_Y")}));
    QStringList rows;
    for (int row = 0; row < rs.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < rs.columnCount(); ++column)
            cells << (rs.at(row, column).isNull() ? QStringLiteral("NULL") : rs.at(row, column).toString());
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{QStringLiteral("星期一|1000|0|800|0"), QStringLiteral("星期二|0|0|500|0"),
                                 QStringLiteral("星期三|0|150|0|0"), QStringLiteral("星期四|0|0|0|70"),
                                 QStringLiteral("星期六|300|0|0|0"), QStringLiteral("星期日|200|0|0|0")}));
}

} // namespace
