// The drinks sales windows over a small venue: two rooms, three categories in two report groups,
// beer sold at 100 and 120, and lines that are no sales (package parts, gifts, payments, bills
// not counted).
#include "controls/DBBtnEdit.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "controls/BandedResultGrid.h"
#include <QChart>
#include "controls/GridFooterValues.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "statistics/DrinksSalesStatements.h"
#include "statistics/StatisticsWindows.h"
#include "statistics/frmQueryCurFoodSales.h"
#include "statistics/frmQueryHisFoodSales.h"
#include "support/BillsFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

namespace {

using controls::QuerySectionView;

class DrinksSalesTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        exec(QStringLiteral("Insert Into OK_Room (R_No, R_RoomType, R_CountSales) Values ('V01', 0, 1), ('B01', 1, 1)"));
        exec(QStringLiteral("Insert Into FoodType (FT_No, FT_Name, FT_ReportSumName) Values "
                            "('T1', N'啤酒类', N'酒水'), ('T2', N'小吃类', N'食品'), ('A''1', N'洋酒类', N'酒水')"));
        exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FT_No) Values ('001', N'啤酒', 'T1'), ('002', N'果盘', 'T2'), "
                            "('003', N'红酒', 'A''1')"));
        exec(QStringLiteral("Insert Into RS_BuMen (BM_No, BM_Name, BM_DengJi) Values ('01', N'营销部', 1), "
                            "('0101', N'营销一组', 2), ('02', N'酒吧部', 1)"));
        addStaff(QStringLiteral("S1"), QStringLiteral("张三"), QStringLiteral("ZS"), QStringLiteral("0101"));
        addStaff(QStringLiteral("S2"), QStringLiteral("李四"), QStringLiteral("LS"), QStringLiteral("02"));
        addStaff(QStringLiteral("S3"), QStringLiteral("张三"), QStringLiteral("ZSA"), QStringLiteral("02"));

        // Today: a reserved bill in KTV room V01, a walk-in bill at the bar, a reservation.
        addBill(QStringLiteral("Master"), QStringLiteral("M1"), QStringLiteral("V01"), QStringLiteral("I"), BusinessDate, true);
        addBill(QStringLiteral("Master"), QStringLiteral("M2"), QStringLiteral("B01"), QStringLiteral("O"), BusinessDate);
        addBill(QStringLiteral("Master"), QStringLiteral("M3"), QStringLiteral("V01"), QStringLiteral("R"), BusinessDate);
        addLine(QStringLiteral("Folio"), QStringLiteral("M1"), QStringLiteral("001"), 100, 2, QStringLiteral("S1"));
        addLine(QStringLiteral("Folio"), QStringLiteral("M1"), QStringLiteral("001"), 120, 1, QStringLiteral("S2"));
        addLine(QStringLiteral("Folio"), QStringLiteral("M1"), QStringLiteral("002"), 30, 2, QStringLiteral("S1"));
        addLine(QStringLiteral("Folio"), QStringLiteral("M1"), QStringLiteral("001"), 100, 5, QStringLiteral("S1"), "N", 1); // package part
        addLine(QStringLiteral("Folio"), QStringLiteral("M1"), QStringLiteral("001"), 100, 1, QStringLiteral("S1"), "F"); // gift
        addLine(QStringLiteral("Folio"), QStringLiteral("M1"), QStringLiteral("001"), 500, 1, QStringLiteral("S1"), "P"); // a way "001"
        addLine(QStringLiteral("Folio"), QStringLiteral("M2"), QStringLiteral("001"), 100, 1, QStringLiteral("X9"));
        addLine(QStringLiteral("Folio"), QStringLiteral("M2"), QStringLiteral("003"), 300, 1, QStringLiteral("S2"));
        addLine(QStringLiteral("Folio"), QStringLiteral("M3"), QStringLiteral("001"), 100, 9, QStringLiteral("S1"));

        // Closed days: two counted bills this month, one of last month, a cancelled one.
        addBill(QStringLiteral("His_Master"), QStringLiteral("H1"), QStringLiteral("V01"), QStringLiteral("O"), "2026-12-03", true);
        addBill(QStringLiteral("His_Master"), QStringLiteral("H2"), QStringLiteral("B01"), QStringLiteral("O"), "2026-12-05");
        addBill(QStringLiteral("His_Master"), QStringLiteral("H3"), QStringLiteral("V01"), QStringLiteral("O"), "2026-11-30");
        addBill(QStringLiteral("His_Master"), QStringLiteral("H4"), QStringLiteral("V01"), QStringLiteral("C"), "2026-12-04");
        addLine(QStringLiteral("His_Folio"), QStringLiteral("H1"), QStringLiteral("001"), 100, 1, QStringLiteral("S1"));
        addLine(QStringLiteral("His_Folio"), QStringLiteral("H1"), QStringLiteral("001"), 120, 2, QStringLiteral("S1"));
        addLine(QStringLiteral("His_Folio"), QStringLiteral("H2"), QStringLiteral("001"), 100, 3, QStringLiteral("X9")); // no personnel file
        addLine(QStringLiteral("His_Folio"), QStringLiteral("H2"), QStringLiteral("003"), 300, 1, QStringLiteral("S2"));
        addLine(QStringLiteral("His_Folio"), QStringLiteral("H2"), QStringLiteral("002"), 30, 4, QStringLiteral("S2"), "N", 1);
        addLine(QStringLiteral("His_Folio"), QStringLiteral("H3"), QStringLiteral("001"), 100, 7, QStringLiteral("S1"));
        addLine(QStringLiteral("His_Folio"), QStringLiteral("H4"), QStringLiteral("001"), 100, 5, QStringLiteral("S1"));
    }

    void addStaff(const QString &id, const QString &name, const QString &pinyin, const QString &department)
    {
        exec(QStringLiteral("Insert Into RS_DangAn (DA_ID, DA_XingMing, DA_XingMingPinYin, DA_BuMenBianHao, DA_RenShiZhuangTai) "
                            "Values (%1, N%2, %3, %4, 0)")
                 .arg(db::sqlQuote(id), db::sqlQuote(name), db::sqlQuote(pinyin), db::sqlQuote(department)));
        exec(QStringLiteral("Insert Into Clerk (C_No, C_Name, C_Rights_Room, C_Rights_Hall) Values (%1, N%2, 1, 0)")
                 .arg(db::sqlQuote(id), db::sqlQuote(name)));
    }

    void addBill(const QString &table, const QString &id, const QString &room, const QString &state, const char *date,
                 bool reserved = false)
    {
        exec(QStringLiteral("Insert Into %1 (MT_ID, R_No, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveClerks) "
                            "Values (%2, %3, '%4', %5, %6, %7)")
                 .arg(table, db::sqlQuote(id), db::sqlQuote(room), QLatin1String(date), db::sqlQuote(state))
                 .arg(reserved ? 1 : 0)
                 .arg(reserved ? QStringLiteral("N'王经理'") : QStringLiteral("NULL")));
    }

    void addLine(const QString &table, const QString &bill, const QString &food, double price, double quantity,
                 const QString &inputClerk, const char *flag = "N", int packChild = 0)
    {
        const QString name = scalar(QStringLiteral("Select FD_Name From Food Where FD_No=") + db::sqlQuote(food));
        exec(QStringLiteral("Insert Into %1 (MT_ID, F_Flag, FD_No, F_FoodName, F_Monad, F_Price, F_Quantity, "
                            "F_IfPackChild, F_InputClerkNo) Values (%2, '%3', %4, N%5, N'瓶', %6, %7, %8, %9)")
                 .arg(table, db::sqlQuote(bill), QLatin1String(flag), db::sqlQuote(food), db::sqlQuote(name))
                 .arg(price)
                 .arg(quantity)
                 .arg(packChild)
                 .arg(db::sqlQuote(inputClerk)));
    }

    // The rows of a section as "a|b|…" of the named fields.
    static QStringList rowsOf(QuerySectionView *section, const QStringList &fields)
    {
        QStringList out;
        db::Dataset &rows = section->dataset();
        if (!rows.isActive())
            return {QStringLiteral("(closed)")};
        for (int row = 0; row < rows.recordCount(); ++row) {
            QStringList values;
            for (const QString &field : fields)
                values << rows.valueAt(row, rows.fieldIndex(field)).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList sales(controls::QueryWindow &window)
    {
        return rowsOf(window.section(QStringLiteral("sales")), {"F_FoodName", "F_Price", "SaleCount", "SaleMoney"});
    }
    static QStringList lines(controls::QueryWindow &window)
    {
        return rowsOf(window.section(QStringLiteral("lines")), {"R_No", "订房人", "F_Price", "SaleCount", "SaleMoney"});
    }
    static QStringList historyLines(controls::QueryWindow &window)
    {
        return rowsOf(window.section(QStringLiteral("lines")), {"MT_Date", "R_No", "F_Price", "SaleCount"});
    }
    static controls::QueryChartView *chart(controls::QueryWindow &window, const char *name)
    {
        return window.section(QString::fromLatin1(name))->chart();
    }
    static void moveTo(controls::QueryWindow &window, int row)
    {
        window.section(QStringLiteral("sales"))->dataset().setCurrentIndex(row);
    }
};

TEST_F(DrinksSalesTest, TheCurrentListHasARowPerItemAndPriceOfSoldLinesAndEachRowsLinesShowEveryPrice)
{
    TfrmQueryCurFoodSales window;
    window.openSteps();
    // Package parts, gifts, a payment numbered like the item and the reservation never count.
    EXPECT_EQ(sales(window), (QStringList{"啤酒|100|3|300", "红酒|300|1|300", "啤酒|120|1|120", "果盘|30|2|60"}));
    EXPECT_EQ(lines(window), (QStringList{"B01|客订|100|1|100", "V01|王经理|100|2|200", "V01|王经理|120|1|120"}))
        << "the first row's item at both prices";
    moveTo(window, 2);
    EXPECT_EQ(lines(window), (QStringList{"B01|客订|100|1|100", "V01|王经理|100|2|200", "V01|王经理|120|1|120"}));
    moveTo(window, 3);
    EXPECT_EQ(lines(window), (QStringList{"V01|王经理|30|2|60"}));
    EXPECT_EQ(window.section(QStringLiteral("sales"))->grid()->footerValues()->text(4), QStringLiteral("780"));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(DrinksSalesTest, TheHistoryListReadsClosedDaysOfTheRangeAndEachRowsLinesOnlyItsPrice)
{
    TfrmQueryHisFoodSales window;
    window.openSteps();
    // The range runs to the business date, yet today's bills are not read.
    EXPECT_EQ(sales(window), (QStringList{"啤酒|100|4|400", "红酒|300|1|300", "啤酒|120|2|240"}));
    EXPECT_EQ(historyLines(window), (QStringList{"2026-12-03|V01|100|1", "2026-12-05|B01|100|3"}));
    moveTo(window, 2);
    EXPECT_EQ(historyLines(window), (QStringList{"2026-12-03|V01|120|2"}));

    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 5), QDate(2026, 12, 3));
    window.QuerySales();
    EXPECT_TRUE(sales(window).isEmpty()) << "a begin after the end";
    EXPECT_EQ(historyLines(window), (QStringList{"(closed)"}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(DrinksSalesTest, TheOrderTakerAndDepartmentNarrowTheHistoryListAndLines)
{
    struct Case
    {
        const char *typed;
        const char *department; // caption in the list
        QStringList sales;
        QStringList lines; // of the first row
    } cases[] = {
        {"", "<全部>", {"啤酒|100|4|400", "红酒|300|1|300", "啤酒|120|2|240"}, {"2026-12-03|V01|100|1", "2026-12-05|B01|100|3"}},
        // A department with the one below it; the line whose taker has no personnel file drops out.
        {"", "营销部", {"啤酒|120|2|240", "啤酒|100|1|100"}, {"2026-12-03|V01|120|2"}},
        {"", "..营销一组", {"啤酒|120|2|240", "啤酒|100|1|100"}, {"2026-12-03|V01|120|2"}},
        {"", "酒吧部", {"红酒|300|1|300"}, {"2026-12-05|B01|300|1"}},
        {"李四", "<全部>", {"红酒|300|1|300"}, {"2026-12-05|B01|300|1"}},
        {"李四", "营销部", {}, {"(closed)"}},
        // Nobody of that name: no order-taker condition.
        {"王五", "<全部>", {"啤酒|100|4|400", "红酒|300|1|300", "啤酒|120|2|240"}, {"2026-12-03|V01|100|1", "2026-12-05|B01|100|3"}},
        // Two people of one name: the first by pinyin.
        {"张三", "<全部>", {"啤酒|120|2|240", "啤酒|100|1|100"}, {"2026-12-03|V01|120|2"}},
    };
    TfrmQueryHisFoodSales window;
    window.openSteps();
    controls::QueryFilterBar *bar = window.filterBar();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.department);
        bar->setText(QStringLiteral("orderTaker"), QString::fromUtf8(c.typed));
        bar->listBox(QStringLiteral("department"))->setCurrentText(QString::fromUtf8(c.department));
        window.QuerySales();
        EXPECT_EQ(sales(window), c.sales);
        EXPECT_EQ(historyLines(window), c.lines);
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(DrinksSalesTest, TheOrderTakerBoxAsksWhenItsChoiceSettles)
{
    TfrmQueryHisFoodSales window;
    window.openSteps();
    TDBBtnEdit *box = window.filterBar()->lookupBox(QStringLiteral("orderTaker"));
    ASSERT_NE(box, nullptr);

    // A row taken from the list: that person, also when an earlier row has the same name.
    box->SetKeyValue(QStringLiteral("S3"));
    ASSERT_EQ(box->text(), QStringLiteral("张三"));
    emit box->OnCloseUp();
    EXPECT_TRUE(sales(window).isEmpty()) << "S3 took no order in the range";

    // A typed name that nobody has: no condition, asked when the box is left.
    box->setText(QStringLiteral("王五"));
    emit box->editingFinished();
    EXPECT_EQ(sales(window).size(), 3);

    // "...": OK takes the picker's person, Cancel clears the box and the choice.
    {
        ModalRunnerScope picked([](QDialog *) { return int(QDialog::Accepted); });
        emit box->buttonClicked();
    }
    const QString pickedName = box->text();
    EXPECT_FALSE(pickedName.isEmpty());
    {
        ModalRunnerScope cancelled([](QDialog *) { return int(QDialog::Rejected); });
        emit box->buttonClicked();
    }
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(sales(window).size(), 3) << "an empty box: everybody";
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(DrinksSalesTest, ThePieSumsReportGroupsAndTheRankingOrdersItemsByTheChosenMeasure)
{
    TfrmQueryCurFoodSales window;
    window.openSteps();
    controls::QueryChartView *pie = chart(window, "pie");
    EXPECT_EQ(pie->categories(), (QStringList{"酒水", "食品"}));
    EXPECT_EQ(pie->values(0), (QList<double>{720, 60}));
    EXPECT_EQ(pie->seriesTitles(), QStringList{"酒水分类汇总"});

    struct Case
    {
        int rankBy;
        QString title;
        QStringList items;
        QList<double> values;
    } cases[] = {
        {0, QStringLiteral("酒水销售排行--销售数量"), {"啤酒", "果盘", "红酒"}, {4, 2, 1}},
        {1, QStringLiteral("酒水销售排行--销售金额"), {"啤酒", "红酒", "果盘"}, {420, 300, 60}},
    };
    for (const Case &c : cases) {
        window.filterBar()->setIndex(QStringLiteral("rankBy"), c.rankBy);
        controls::QueryChartView *ranking = chart(window, "ranking");
        EXPECT_EQ(ranking->seriesTitles(), QStringList{c.title});
        EXPECT_EQ(ranking->categories(), c.items);
        EXPECT_EQ(ranking->values(0), c.values);
    }
}

TEST_F(DrinksSalesTest, BothRankingsHaveTheirPageButtonsAlsoWhenTheItemsFitOnOnePage)
{
    TfrmQueryCurFoodSales current;
    TfrmQueryHisFoodSales history;
    for (controls::QueryWindow *window : {static_cast<controls::QueryWindow *>(&current), static_cast<controls::QueryWindow *>(&history)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->openSteps();
        QuerySectionView *ranking = window->section(QStringLiteral("ranking"));
        ASSERT_NE(ranking->previousPageButton(), nullptr);
        ASSERT_NE(ranking->nextPageButton(), nullptr);
        EXPECT_EQ(ranking->previousPageButton()->text(), QStringLiteral("上页"));
        EXPECT_EQ(ranking->nextPageButton()->text(), QStringLiteral("下页"));
        EXPECT_EQ(ranking->chart()->pages().pageCount(), 1);
        EXPECT_TRUE(ranking->previousPageButton()->isVisibleTo(window));
        EXPECT_TRUE(ranking->nextPageButton()->isVisibleTo(window));
    }
}

TEST_F(DrinksSalesTest, TheCurrentListWaitsForTheQueryButtonAndTheChartsForTheRankingChoice)
{
    TfrmQueryCurFoodSales window;
    EXPECT_FALSE(window.section(QStringLiteral("sales"))->dataset().isActive()) << "nothing before the opening steps";
    EXPECT_FALSE(window.section(QStringLiteral("pie"))->dataset().isActive());
    window.openSteps();
    const QStringList all = sales(window);

    window.filterBar()->setIndex(QStringLiteral("roomKind"), 1); // KTV
    window.filterBar()->setIndex(QStringLiteral("foodType"), 1); // 啤酒类
    EXPECT_EQ(sales(window), all);
    EXPECT_EQ(chart(window, "pie")->values(0), (QList<double>{720, 60}));

    // A ranking choice rebuilds both charts for the room kind, never the list or the category.
    window.filterBar()->setIndex(QStringLiteral("rankBy"), 1);
    EXPECT_EQ(sales(window), all);
    EXPECT_EQ(chart(window, "pie")->values(0), (QList<double>{320, 60}));
    EXPECT_EQ(chart(window, "ranking")->categories(), (QStringList{"啤酒", "果盘"}));

    ASSERT_NE(window.button(QStringLiteral("&Q.查询")), nullptr);
    window.button(QStringLiteral("&Q.查询"))->click();
    EXPECT_EQ(sales(window), (QStringList{"啤酒|100|2|200", "啤酒|120|1|120"}));
}

// The lists are sections of their own, so there is nothing an export button could write.
TEST_F(DrinksSalesTest, NeitherWindowHasAnExportButton)
{
    TfrmQueryCurFoodSales current;
    TfrmQueryHisFoodSales history;
    for (const controls::QueryWindow *window : std::initializer_list<const controls::QueryWindow *>{&current, &history}) {
        EXPECT_EQ(window->button(QStringLiteral("&O.导出")), nullptr) << window->windowTitle().toStdString();
        EXPECT_NE(window->button(QStringLiteral("&Q.查询")), nullptr);
        EXPECT_NE(window->button(QStringLiteral("&C.返回")), nullptr);
    }
}

TEST_F(DrinksSalesTest, TheHistoryRoomKindsKtvAndBarAskAtOnceAndAllWaits)
{
    TfrmQueryHisFoodSales window;
    window.openSteps();
    window.filterBar()->setIndex(QStringLiteral("roomKind"), 1); // KTV
    EXPECT_EQ(sales(window), (QStringList{"啤酒|120|2|240", "啤酒|100|1|100"}));
    window.filterBar()->setIndex(QStringLiteral("roomKind"), 2); // 酒吧
    EXPECT_EQ(sales(window), (QStringList{"啤酒|100|3|300", "红酒|300|1|300"}));
    window.filterBar()->setIndex(QStringLiteral("roomKind"), 0); // 全场
    EXPECT_EQ(sales(window), (QStringList{"啤酒|100|3|300", "红酒|300|1|300"}));
    EXPECT_EQ(chart(window, "pie")->values(0), (QList<double>{940})) << "the charts wait too";

    window.filterBar()->setIndex(QStringLiteral("department"), 3); // 酒吧部
    EXPECT_EQ(sales(window), (QStringList{"红酒|300|1|300"}));
}

TEST_F(DrinksSalesTest, TheHistoryChartsNameTheRangeTheyShow)
{
    // The charts are read at opening and by the ranking choice, not by "&Q.查询": after a query
    // of other dates they still show, and name, the range they were read for.
    TfrmQueryHisFoodSales window;
    window.openSteps();
    const QString opened = QStringLiteral(" 2026-12-01 至 2026-12-12");
    EXPECT_EQ(chart(window, "pie")->chart()->title(), QStringLiteral("酒水分类汇总") + opened);
    EXPECT_EQ(chart(window, "ranking")->chart()->title(), QStringLiteral("酒水销售排行") + opened);

    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 5), QDate(2026, 12, 5));
    window.button(QStringLiteral("&Q.查询"))->click();
    EXPECT_EQ(sales(window), (QStringList{"啤酒|100|3|300", "红酒|300|1|300"}));
    EXPECT_EQ(chart(window, "pie")->values(0), (QList<double>{940})) << "the charts keep the range they were read for";
    EXPECT_EQ(chart(window, "pie")->chart()->title(), QStringLiteral("酒水分类汇总") + opened);

    window.RefreshCharts();
    EXPECT_EQ(chart(window, "pie")->values(0), (QList<double>{600}));
    EXPECT_EQ(chart(window, "pie")->chart()->title(), QStringLiteral("酒水分类汇总 2026-12-05 至 2026-12-05"));
    EXPECT_EQ(chart(window, "ranking")->chart()->title(), QStringLiteral("酒水销售排行 2026-12-05 至 2026-12-05"));
}

TEST_F(DrinksSalesTest, AnEmptyBeginDateAsksNothingAndSaysNothing)
{
    TfrmQueryHisFoodSales window;
    window.openSteps();
    const QStringList before = sales(window);
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(), QDate(2026, 12, 12));
    window.button(QStringLiteral("&Q.查询"))->click();
    window.RefreshCharts();
    EXPECT_EQ(sales(window), before);
    EXPECT_EQ(chart(window, "pie")->values(0), (QList<double>{940}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(DrinksSalesTest, WithoutCategoriesTheHistoryWindowKeepsNoDatesAndAsksNothing)
{
    exec(QStringLiteral("Drop Table FoodType"));
    TfrmQueryHisFoodSales window;
    window.openSteps();
    EXPECT_TRUE(window.filterBar()->choices(QStringLiteral("foodType")).isEmpty());
    EXPECT_FALSE(window.filterBar()->values().begin(QStringLiteral("dates")).isValid());
    EXPECT_FALSE(window.section(QStringLiteral("sales"))->dataset().isActive());
    EXPECT_FALSE(window.section(QStringLiteral("pie"))->dataset().isActive());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(DrinksSalesTest, AQuotedCategoryCodeNarrowsTheList)
{
    TfrmQueryCurFoodSales window;
    window.openSteps();
    QComboBox *categories = window.filterBar()->listBox(QStringLiteral("foodType"));
    categories->setCurrentIndex(categories->findText(QStringLiteral("洋酒类")));
    window.QuerySales();
    EXPECT_EQ(sales(window), (QStringList{"红酒|300|1|300"}));
}

TEST_F(DrinksSalesTest, AFailedPieLeavesTheRankingAsItWasAndOnlyTheCurrentWindowSaysSo)
{
    for (const bool history : {false, true}) {
        SCOPED_TRACE(history ? "history" : "current");
        messages->messages.clear();
        DrinksSalesWindow window(history);
        window.openSteps();
        const QStringList ranked = chart(window, "ranking")->categories();
        ASSERT_FALSE(ranked.isEmpty());
        // The pie's statement, after the business date the window reads first.
        sysset->acOkSys.injectGeneralFailure(1, 1, db::DbErrorKind::Database);
        window.filterBar()->setIndex(QStringLiteral("rankBy"), 1);
        EXPECT_FALSE(sysset->acOkSys.injectedFailurePending());
        EXPECT_TRUE(chart(window, "pie")->categories().isEmpty());
        EXPECT_EQ(chart(window, "ranking")->categories(), ranked) << "the ranking did not run";
        EXPECT_EQ(chart(window, "ranking")->seriesTitles(), QStringList{"酒水销售排行--销售数量"});
        EXPECT_EQ(messages->texts().size(), history ? 0 : 1);
    }
}

TEST_F(DrinksSalesTest, TheRibbonShowsBothWindowsWithChartsAndListFilled)
{
    RegisterStatisticsWindows();
    for (const char *name : {"TfrmQueryCurFoodSales", "TfrmQueryHisFoodSales"}) {
        SCOPED_TRACE(name);
        QStringList shown;
        ModalRunnerScope runner([&shown](QDialog *dialog) {
            auto &window = *static_cast<controls::QueryWindow *>(dialog);
            shown << QString::number(window.section(QStringLiteral("sales"))->dataset().recordCount())
                  << chart(window, "pie")->categories().join(u',') << chart(window, "ranking")->categories().value(0);
            return int(QDialog::Rejected);
        });
        WindowRequest request;
        request.className = QString::fromLatin1(name);
        WindowRegistry::showModal(request, nullptr);
        EXPECT_EQ(shown, (QStringList{name == std::string("TfrmQueryCurFoodSales") ? "4" : "3",
                                      name == std::string("TfrmQueryCurFoodSales") ? "酒水,食品" : "酒水", "啤酒"}));
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

} // namespace
