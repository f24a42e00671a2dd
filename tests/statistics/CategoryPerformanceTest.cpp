// The reservation performance by department category ("营销订房"): the category and person
// grids with their shares, the pie, and the bills that count nowhere.
#include "support/BillsFixture.h"

#include "controls/BandedResultGrid.h"
#include "controls/GridFooterValues.h"
#include "controls/MaskDate.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "statistics/frmYingXiaoDingFang.h"

#include <QLocale>
#include <QPushButton>

namespace {

class CategoryPerformanceTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        exec(QStringLiteral("insert into OK_Room (R_No, R_RoomType, R_CountSales) values ('V01', 0, 1)"));
    }

    void department(const QString &code, const QString &category)
    {
        exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi, BM_FenLei) values (%1, %1, 1, %2)")
                 .arg(db::sqlQuote(code), category.isNull() ? QStringLiteral("NULL") : db::sqlQuote(category)));
    }
    void person(const QString &id, const QString &name, const QString &department)
    {
        exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_YuanGongFenLei, DA_BuMenBianHao) values (%1, %2, 3, %3)")
                 .arg(db::sqlQuote(id), db::sqlQuote(name), department.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(department)));
    }
    // A left bill of yesterday (the window's first range) reserved by `clerk`.
    void bill(const QString &id, const QString &clerk, double performance, const QString &state = QStringLiteral("O"),
              const QString &date = QStringLiteral("2026-12-11"))
    {
        exec(QStringLiteral("insert into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveClerkNo, MT_TiChengJinE) "
                            "values (%1, 'V01', %2, %3, 1, %4, %5)")
                 .arg(db::sqlQuote(id), db::sqlQuote(date), db::sqlQuote(state), db::sqlQuote(clerk), QString::number(performance)));
    }

    static db::Dataset &rows(controls::QueryWindow &window, const QString &section)
    {
        return window.section(section)->dataset();
    }

    // Each row of a section as "a|b|…" over the named fields (NULL as "").
    static QStringList lines(controls::QueryWindow &window, const QString &section, const QStringList &fields)
    {
        db::Dataset &data = rows(window, section);
        QStringList out;
        for (int row = 0; data.isActive() && row < data.recordCount(); ++row) {
            QStringList values;
            for (const QString &field : fields) {
                const QVariant value = data.valueAt(row, data.fieldIndex(field));
                values << (value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 2));
            }
            out << values.join(u'|');
        }
        return out;
    }

    static QStringList texts(controls::QueryWindow &window, const QString &section, const QString &field)
    {
        db::Dataset &data = rows(window, section);
        QStringList out;
        for (int row = 0; data.isActive() && row < data.recordCount(); ++row)
            out << data.valueAt(row, data.fieldIndex(field)).toString();
        return out;
    }

    const QStringList categoryFields{QStringLiteral("N_业绩额_Y"), QStringLiteral("N_总业绩额百分比_N")};
    const QStringList personFields{QStringLiteral("N_业绩额_Y"), QStringLiteral("N_总业绩额百分比_N"),
                                   QStringLiteral("N_部门业绩额百分比_N")};
};

TEST_F(CategoryPerformanceTest, SharesOfTheWholeAndOfTheCategoryWhateverTheLocale)
{
    department(QStringLiteral("01"), QStringLiteral("营销A"));
    department(QStringLiteral("02"), QStringLiteral("营销B"));
    person(QStringLiteral("P1"), QStringLiteral("甲"), QStringLiteral("01"));
    person(QStringLiteral("P2"), QStringLiteral("乙"), QStringLiteral("01"));
    person(QStringLiteral("P3"), QStringLiteral("丙"), QStringLiteral("02"));
    bill(QStringLiteral("H1"), QStringLiteral("P1"), 300);
    bill(QStringLiteral("H2"), QStringLiteral("P1"), 100);
    bill(QStringLiteral("H3"), QStringLiteral("P2"), 200);
    bill(QStringLiteral("H4"), QStringLiteral("P3"), 400.5);
    bill(QStringLiteral("H5"), QStringLiteral("P3"), -0.5);
    bill(QStringLiteral("H6"), QStringLiteral("P3"), 5000, QStringLiteral("C"));                       // not left
    bill(QStringLiteral("H7"), QStringLiteral("P3"), 5000, QStringLiteral("O"), QStringLiteral("2026-12-10")); // outside

    // A locale whose decimal separator is a comma must not reach the statements.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TfrmYingXiaoDingFang window;
    EXPECT_EQ(window.filterBar()->beginDateBox(QStringLiteral("dates"))->date(), QDate(2026, 12, 11));
    EXPECT_FALSE(rows(window, QStringLiteral("categories")).isActive()) << "nothing is queried at open";
    ASSERT_TRUE(window.runQuery());
    QLocale::setDefault(before);

    EXPECT_EQ(texts(window, QStringLiteral("categories"), QStringLiteral("N_部门分类_N")),
              (QStringList{QStringLiteral("营销A"), QStringLiteral("营销B")}));
    EXPECT_EQ(lines(window, QStringLiteral("categories"), categoryFields),
              (QStringList{QStringLiteral("600.00|60.00"), QStringLiteral("400.00|40.00")}));
    EXPECT_EQ(texts(window, QStringLiteral("persons"), QStringLiteral("N_订房人_N")),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    EXPECT_EQ(lines(window, QStringLiteral("persons"), personFields),
              (QStringList{QStringLiteral("400.00|40.00|66.67"), QStringLiteral("200.00|20.00|33.33"),
                           QStringLiteral("400.00|40.00|100.00")}));
    controls::BandedResultGrid *grid = window.section(QStringLiteral("categories"))->grid();
    EXPECT_EQ(grid->footerValues()->text(1), QStringLiteral("1000")) << "the footer of 业绩额";
    EXPECT_EQ(grid->footerValues()->text(2), QString()) << "no footer on the shares";

    controls::QueryChartView *pie = window.section(QStringLiteral("chart"))->chart();
    EXPECT_EQ(pie->chart()->title(), QStringLiteral("部门业绩"));
    EXPECT_EQ(pie->pointLabels(), (QStringList{QStringLiteral("营销A 60.0%"), QStringLiteral("营销B 40.0%")}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(CategoryPerformanceTest, EmptyCategoriesMergeNamesakesStayApartAndBillsWithoutADepartmentCountNowhere)
{
    department(QStringLiteral("01"), QString());              // no category
    department(QStringLiteral("02"), QStringLiteral(""));     // an empty one: the same category
    department(QStringLiteral("03"), QStringLiteral("营销'A")); // a quote in the text
    person(QStringLiteral("P1"), QStringLiteral("张三"), QStringLiteral("01"));
    person(QStringLiteral("P2"), QStringLiteral("张三"), QStringLiteral("02"));
    person(QStringLiteral("P3"), QStringLiteral("李四"), QStringLiteral("03"));
    person(QStringLiteral("P4"), QStringLiteral("无部门"), QString());
    person(QStringLiteral("P5"), QStringLiteral("部门已删"), QStringLiteral("99"));
    bill(QStringLiteral("H1"), QStringLiteral("P1"), 100);
    bill(QStringLiteral("H2"), QStringLiteral("P2"), 300);
    bill(QStringLiteral("H3"), QStringLiteral("P3"), 600);
    bill(QStringLiteral("H4"), QStringLiteral("P4"), 9000);
    bill(QStringLiteral("H5"), QStringLiteral("P5"), 9000);
    bill(QStringLiteral("H6"), QStringLiteral("X9"), 9000); // no personnel file

    TfrmYingXiaoDingFang window;
    window.button(QStringLiteral("&Q.查询"))->click();
    EXPECT_EQ(texts(window, QStringLiteral("categories"), QStringLiteral("N_部门分类_N")),
              (QStringList{QStringLiteral("营销'A"), QString()}));
    EXPECT_EQ(lines(window, QStringLiteral("categories"), categoryFields),
              (QStringList{QStringLiteral("600.00|60.00"), QStringLiteral("400.00|40.00")}))
        << "T is 1000: the bills without a department on file count nowhere";
    EXPECT_EQ(texts(window, QStringLiteral("persons"), QStringLiteral("N_订房人_N")),
              (QStringList{QStringLiteral("李四"), QStringLiteral("张三(P2)"), QStringLiteral("张三(P1)")}))
        << "two of one name stand apart by their numbers";
    EXPECT_EQ(lines(window, QStringLiteral("persons"), personFields),
              (QStringList{QStringLiteral("600.00|60.00|100.00"), QStringLiteral("300.00|30.00|75.00"),
                           QStringLiteral("100.00|10.00|25.00")}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(CategoryPerformanceTest, SharesOfABaseOfZeroOrLessAreEmptyAndLargeSharesDoNotOverflow)
{
    department(QStringLiteral("01"), QStringLiteral("营销A"));
    department(QStringLiteral("02"), QStringLiteral("营销B"));
    person(QStringLiteral("P1"), QStringLiteral("甲"), QStringLiteral("01"));
    person(QStringLiteral("P2"), QStringLiteral("乙"), QStringLiteral("01"));
    person(QStringLiteral("P3"), QStringLiteral("丙"), QStringLiteral("02"));
    person(QStringLiteral("P4"), QStringLiteral("丁"), QStringLiteral("02"));
    // 营销A sums to 0; 营销B to 10, of which 丙 brings 1000 (a share of 10000 %).
    bill(QStringLiteral("H1"), QStringLiteral("P1"), 500);
    bill(QStringLiteral("H2"), QStringLiteral("P2"), -500);
    bill(QStringLiteral("H3"), QStringLiteral("P3"), 1000);
    bill(QStringLiteral("H4"), QStringLiteral("P4"), -990);

    TfrmYingXiaoDingFang window;
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(lines(window, QStringLiteral("categories"), categoryFields),
              (QStringList{QStringLiteral("10.00|100.00"), QStringLiteral("0.00|0.00")}));
    EXPECT_EQ(lines(window, QStringLiteral("persons"), personFields),
              (QStringList{QStringLiteral("1000.00|10000.00|10000.00"), QStringLiteral("-990.00|-9900.00|-9900.00"),
                           QStringLiteral("500.00|5000.00|"), QStringLiteral("-500.00|-5000.00|")}));

    // A negative total: no share of the whole.
    bill(QStringLiteral("H5"), QStringLiteral("P4"), -100);
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(lines(window, QStringLiteral("categories"), categoryFields),
              (QStringList{QStringLiteral("0.00|"), QStringLiteral("-90.00|")}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(CategoryPerformanceTest, AnEmptyRangeGivesEmptyGridsWithTheirHeaders)
{
    department(QStringLiteral("01"), QStringLiteral("营销A"));
    person(QStringLiteral("P1"), QStringLiteral("甲"), QStringLiteral("01"));
    bill(QStringLiteral("H1"), QStringLiteral("P1"), 500, QStringLiteral("O"), QStringLiteral("2026-12-01"));

    TfrmYingXiaoDingFang window;
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(rows(window, QStringLiteral("categories")).recordCount(), 0);
    EXPECT_EQ(rows(window, QStringLiteral("persons")).recordCount(), 0);
    QStringList captions;
    for (const controls::BandedColumn &column : window.section(QStringLiteral("persons"))->grid()->layout().columns)
        captions << column.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("部门分类"), QStringLiteral("订房人"), QStringLiteral("业绩额"),
                                     QStringLiteral("总业绩额百分比"), QStringLiteral("部门业绩额百分比")}));
    // Begin after end: nothing, quietly.
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 11), QDate(2026, 12, 1));
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(rows(window, QStringLiteral("persons")).recordCount(), 0);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

} // namespace
