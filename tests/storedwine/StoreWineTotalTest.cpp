// The stored-wine totals: the hand-computed figures of every bar and of each bar, the opened
// bottles by count mode, the expired wine by the business date alone, NULL quantities, bad
// input, failures, the drink picker and the printed and exported grid.
#include "StoredWineFixture.h"

#include "../controls/XlsxSheetReader.h"
#include "../platform/ReportTestSupport.h"

#include "controls/BandedResultGrid.h"
#include "controls/GridFooterValues.h"
#include "controls/GridPrintPreview.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "controls/SaveFileName.h"
#include "core/ModalRunner.h"
#include "db/Dataset.h"
#include "storedwine/QueryStoreWineTotalfrm.h"
#include "storedwine/SelectStoreWineItemfrm.h"

#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QStringList WholeFields = {QStringLiteral("ZQC_JieCun"), QStringLiteral("ZC_Cun"),    QStringLiteral("ZC_XuCun"),
                                 QStringLiteral("ZQ_Ex"),      QStringLiteral("ZQ_Qu"),     QStringLiteral("ZCG_Chong"),
                                 QStringLiteral("ZQM_JieCun"), QStringLiteral("ZGQ_GuoQi")};

class StoreWineTotalTest : public StoredWineFixture
{
protected:
    // Runs the query for B..E at `bar` (0 "(全部吧台)", 1 X, 2 Y; -1 nothing chosen).
    db::Dataset &query(TfrmQueryStoreWineTotal &window, const QDate &begin, const QDate &end, int bar = -1)
    {
        window.filterBar()->setDates(TfrmQueryStoreWineTotal::dateFilter(), begin, end);
        window.filterBar()->setIndex(TfrmQueryStoreWineTotal::barFilter(), bar);
        window.runQuery();
        return window.dataset();
    }
    db::Dataset &query(TfrmQueryStoreWineTotal &window, int bar = -1)
    {
        return query(window, QDate(2026, 11, 29), QDate(2026, 12, 1), bar);
    }
    QList<double> whole(db::Dataset &rows)
    {
        QList<double> out;
        if (!locate(rows, QStringLiteral("FD_No"), QStringLiteral("D1")))
            return out;
        for (const QString &field : WholeFields)
            out << number(rows, field);
        return out;
    }
};

TEST_F(StoreWineTotalTest, WholeBottlesOfEveryBarAndOfEachBarMeetTheHandComputedFigures)
{
    struct Case
    {
        int bar;
        QList<double> figures; // 期初, 本期存, 续存, 兑换, 本期取, 充公数, 期末数, 过期数
    };
    const QList<Case> cases = {
        {-1, {8, 4, 2, 1, 2, 5, 8, 4}},
        {0, {8, 4, 2, 1, 2, 5, 8, 4}},
        {1, {10, 0, 0, 1, 2, 5, 4, 0}},
        {2, {-2, 4, 2, 0, 0, 0, 4, 4}},
    };
    for (const Case &c : cases) {
        TfrmQueryStoreWineTotal window;
        const QList<double> got = whole(query(window, c.bar));
        EXPECT_EQ(got, c.figures) << "bar index " << c.bar;
        // 期初 + 存 + 续存 + 兑换 − 取 − 充公 = 期末
        ASSERT_EQ(got.size(), 8);
        EXPECT_EQ(got[0] + got[1] + got[2] + got[3] - got[4] - got[5], got[6]) << "bar index " << c.bar;
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(StoreWineTotalTest, OpenedBottlesCountLinesInModeZeroAndRemaindersOtherwise)
{
    for (const int mode : {0, 1}) {
        sysset->StoredWineOpenedCountMode = mode;
        const double expected = mode == 0 ? 1 : 0.6;
        for (const int bar : {0, 1}) {
            TfrmQueryStoreWineTotal window;
            db::Dataset &rows = query(window, bar);
            ASSERT_TRUE(locate(rows, QStringLiteral("FD_No"), QStringLiteral("D1")));
            EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("KQC_JieCun")), expected) << "mode " << mode << " bar " << bar;
            EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("KQM_JieCun")), expected) << "mode " << mode << " bar " << bar;
            EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("KC_Cun")), 0);
        }
    }
    // An opened bottle without a remainder is no line to count in mode 0.
    exec(QStringLiteral("update StoredWine set SW_SpareQuantity=NULL where SW_ID=7"));
    sysset->StoredWineOpenedCountMode = 0;
    TfrmQueryStoreWineTotal window;
    db::Dataset &rows = query(window, 0);
    ASSERT_TRUE(locate(rows, QStringLiteral("FD_No"), QStringLiteral("D1")));
    EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("KQC_JieCun")), 0);
}

TEST_F(StoreWineTotalTest, ExpiredWineFollowsTheBusinessDateWhateverThePeriod)
{
    setBusinessDate(QStringLiteral("2026-12-03"));
    for (const auto &[begin, end] : {std::pair{QDate(2026, 11, 29), QDate(2026, 12, 1)}, std::pair{QDate(2025, 1, 1), QDate(2025, 1, 31)},
                                     std::pair{QDate(2026, 12, 5), QDate(2026, 12, 1)}}) {
        TfrmQueryStoreWineTotal window;
        db::Dataset &rows = query(window, begin, end, 0);
        ASSERT_TRUE(locate(rows, QStringLiteral("FD_No"), QStringLiteral("D1")));
        EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("ZGQ_GuoQi")), 6) << begin.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(StoreWineTotalTest, ANullExchangedQuantityCountsZero)
{
    exec(QStringLiteral("update StoredWine set SW_ResumeExchangeQuantity=NULL where SW_ID=2"));
    TfrmQueryStoreWineTotal all;
    const QList<double> everyBar = whole(query(all, 0));
    ASSERT_EQ(everyBar.size(), 8);
    EXPECT_EQ(everyBar[0], 7);
    EXPECT_EQ(everyBar[6], 7);
    TfrmQueryStoreWineTotal atY;
    const QList<double> barY = whole(query(atY, 2));
    ASSERT_EQ(barY.size(), 8);
    EXPECT_EQ(barY[0], -3) << "taken at Y without an exchange: exchanged − stored is −3";
    EXPECT_EQ(barY[6], 3);
}

TEST_F(StoreWineTotalTest, ABeginAfterTheEndLeavesThePeriodColumnsZero)
{
    TfrmQueryStoreWineTotal window;
    db::Dataset &rows = query(window, QDate(2026, 12, 1), QDate(2026, 11, 29), 0);
    ASSERT_TRUE(locate(rows, QStringLiteral("FD_No"), QStringLiteral("D1")));
    for (const char *field : {"ZC_Cun", "ZC_XuCun", "ZQ_Ex", "ZQ_Qu", "ZCG_Chong", "KC_Cun", "KQ_Qu", "KCG_Chong"})
        EXPECT_DOUBLE_EQ(number(rows, QString::fromLatin1(field)), 0) << field;
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(StoreWineTotalTest, AnEmptyDateAsksForItAndRunsNothing)
{
    struct Case
    {
        bool emptyBegin;
        QString message;
    };
    for (const Case &c : {Case{true, QStringLiteral("请输入起始日期!")}, Case{false, QStringLiteral("请输入截止日期!")}}) {
        messages->messages.clear();
        TfrmQueryStoreWineTotal window;
        controls::QueryFilterBar *bar = window.filterBar();
        (c.emptyBegin ? bar->beginDateBox(TfrmQueryStoreWineTotal::dateFilter()) : bar->endDateBox(TfrmQueryStoreWineTotal::dateFilter()))
            ->setDate(QDate());
        EXPECT_FALSE(window.runQuery());
        EXPECT_EQ(messages->texts(), QStringList{c.message});
        EXPECT_TRUE(window.lastStatement().isEmpty());
    }
}

TEST_F(StoreWineTotalTest, DrinksWithNothingAreHiddenAndOthersFilterByCategoryAndDrink)
{
    exec(QStringLiteral("insert into FoodType (FT_No, FT_Name) values ('B1', N'啤酒')"));
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_CanStore) values ('D2', 'B1', N'啤酒', 1), ('D3', 'B1', N'空的', 1)"));
    Line cancelledOnly;
    cancelledOnly.id = 20, cancelledOnly.foodNo = QStringLiteral("D3"), cancelledOnly.bar = QStringLiteral("X");
    cancelledOnly.storeDate = QStringLiteral("2026-11-29"), cancelledOnly.quantity = 3, cancelledOnly.cancelled = 1;
    addLine(cancelledOnly);
    Line beer;
    beer.id = 21, beer.foodNo = QStringLiteral("D2"), beer.bar = QStringLiteral("Y"), beer.storeDate = QStringLiteral("2026-11-29");
    beer.quantity = 6;
    addLine(beer);

    TfrmQueryStoreWineTotal window;
    db::Dataset &rows = query(window, 0);
    EXPECT_EQ(rows.recordCount(), 2) << "D1 and D2; D3 has only a cancelled line, F1 is not storable";
    EXPECT_FALSE(locate(rows, QStringLiteral("FD_No"), QStringLiteral("D3")));

    // The category "啤酒" (the categories with storable drinks: 洋酒, 啤酒; 小吃 is not listed).
    int beerIndex = 1;
    while (beerIndex < 3) {
        window.filterBar()->setIndex(TfrmQueryStoreWineTotal::categoryFilter(), beerIndex);
        if (window.filterValues().code(TfrmQueryStoreWineTotal::categoryFilter()) == QStringLiteral("B1"))
            break;
        ++beerIndex;
    }
    ASSERT_EQ(window.filterValues().text(TfrmQueryStoreWineTotal::categoryFilter()), QStringLiteral("啤酒"));
    window.filterBar()->setIndex(TfrmQueryStoreWineTotal::categoryFilter(), 3);
    EXPECT_EQ(window.filterValues().index(TfrmQueryStoreWineTotal::categoryFilter()), -1) << "two categories only";
    window.filterBar()->setIndex(TfrmQueryStoreWineTotal::categoryFilter(), beerIndex);
    window.runQuery();
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("FD_No")).asString(), QStringLiteral("D2"));
    EXPECT_DOUBLE_EQ(number(rows, QStringLiteral("ZC_Cun")), 6);
}

TEST_F(StoreWineTotalTest, ThePickedDrinkNarrowsTheQueryAndResetClearsItButKeepsCategoryAndBar)
{
    exec(QStringLiteral("insert into Food (FD_No, FT_No, FD_Name, FD_CanStore) values ('D2', 'W1', N'轩尼诗', 1)"));
    Line other;
    other.id = 30, other.foodNo = QStringLiteral("D2"), other.bar = QStringLiteral("X"), other.storeDate = QStringLiteral("2026-11-29");
    other.quantity = 1;
    addLine(other);
    TfrmQueryStoreWineTotal window;
    TDBBtnEdit *box = window.filterBar()->lookupBox(TfrmQueryStoreWineTotal::drinkFilter());
    ASSERT_NE(box, nullptr);
    {
        ModalRunnerScope picker([](QDialog *dialog) {
            auto *p = qobject_cast<TfrmSelectStoreWineItem *>(dialog);
            return p && p->qryFood->locate(QStringLiteral("FD_No"), QStringLiteral("D2")) ? mrOk : mrCancel;
        });
        emit box->buttonClicked();
    }
    EXPECT_EQ(box->text(), QStringLiteral("轩尼诗"));
    EXPECT_EQ(window.chosenFoodNo(), QStringLiteral("D2"));
    db::Dataset &rows = query(window, 1);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("FD_No")).asString(), QStringLiteral("D2"));

    window.filterBar()->setIndex(TfrmQueryStoreWineTotal::categoryFilter(), 1);
    window.filterBar()->setDates(TfrmQueryStoreWineTotal::dateFilter(), QDate(2026, 1, 1), QDate(2026, 1, 2));
    window.button(QStringLiteral("&R.重置"))->click();
    const controls::QueryFilterValues values = window.filterValues();
    EXPECT_EQ(values.begin(TfrmQueryStoreWineTotal::dateFilter()), QDate(2026, 12, 2));
    EXPECT_EQ(values.end(TfrmQueryStoreWineTotal::dateFilter()), QDate(2026, 12, 2));
    EXPECT_TRUE(values.text(TfrmQueryStoreWineTotal::drinkFilter()).isEmpty());
    EXPECT_TRUE(window.chosenFoodNo().isEmpty());
    EXPECT_EQ(values.index(TfrmQueryStoreWineTotal::categoryFilter()), 1);
    EXPECT_EQ(values.index(TfrmQueryStoreWineTotal::barFilter()), 1);

    // Cancel in the picker clears the box and the drink.
    {
        ModalRunnerScope cancel([](QDialog *) { return mrCancel; });
        box->setText(QStringLiteral("x"));
        emit box->buttonClicked();
    }
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(window.chosenFoodNo().isEmpty());
}

TEST_F(StoreWineTotalTest, ADatabaseErrorShowsTheStandardMessageAndAnEmptyGrid)
{
    TfrmQueryStoreWineTotal window;
    query(window, 0);
    ASSERT_TRUE(window.dataset().isActive());
    exec(QStringLiteral("Drop Table StoredWine"));
    EXPECT_FALSE(window.runQuery());
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_FALSE(window.dataset().isActive());
}

TEST_F(StoreWineTotalTest, TheGridHasTwoLevelTitlesFrozenColumnsAndItsFooters)
{
    TfrmQueryStoreWineTotal window;
    query(window, 0);
    controls::BandedResultGrid *grid = window.grid();
    QStringList bands;
    for (const controls::GridBand &band : grid->bands())
        bands << band.caption;
    EXPECT_TRUE(bands.contains(QStringLiteral("整瓶")));
    EXPECT_TRUE(bands.contains(QStringLiteral("开封")));
    EXPECT_EQ(window.description().columns.frozenColumns, 5);
    QStringList footers;
    for (int column = 2; column < grid->columnCount(); ++column)
        footers << grid->footerValues()->text(column);
    // 期初 8, 本期存 4, 续存 without a sum, 兑换 1, 取 2, 充公 5, 期末 8, 过期 4; opened 期初 1 …
    EXPECT_EQ(footers.mid(0, 8),
              (QStringList{QStringLiteral("8"), QStringLiteral("4"), QString(), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("4")}));
    EXPECT_EQ(footers.value(8), QStringLiteral("1.00"));

    // The print menu: 打印(&P) fits the page; the preview printed to PDF keeps both title rows.
    ASSERT_NE(window.printMenu(), nullptr);
    QStringList items;
    for (QAction *action : window.printMenu()->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("打印(&P)"), QStringLiteral("导出为Excel文档(&E)")}));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("totals.pdf")));
    controls::GridPrintPreview preview(grid);
    preview.setFitToPageWidth(true);
    preview.setOptimalColumnWidths(true);
    preview.print(&printer);
    const QString text = pdfText(dir.filePath(QStringLiteral("totals.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("整瓶"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("期初数")));
    EXPECT_TRUE(text.contains(QStringLiteral("芝华士")));

    // 导出为Excel文档(&E): the band row above the captions, the drink's row, the footers.
    const QString file = dir.filePath(QStringLiteral("汇总.xlsx"));
    controls::SaveFileNameScope answer([&file](QWidget *, const QString &) { return file; });
    window.printMenu()->actions().at(1)->trigger();
    const QHash<QString, Cell> cells = readSheet(file);
    EXPECT_EQ(cells.value(QStringLiteral("C1")).value, QStringLiteral("整瓶"));
    EXPECT_EQ(cells.value(QStringLiteral("C2")).value, QStringLiteral("期初数"));
    EXPECT_EQ(cells.value(QStringLiteral("B3")).value, QStringLiteral("芝华士"));
    EXPECT_EQ(cells.value(QStringLiteral("C3")).value, QStringLiteral("8"));
}

} // namespace
