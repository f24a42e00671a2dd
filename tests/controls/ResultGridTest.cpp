#include "ResultGridFixture.h"

#include "controls/GridFooter.h"
#include "controls/GridFooterValues.h"
#include "controls/ResultGridActions.h"
#include "db/DatasetModel.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

using controls::SortMarker;

class ResultGridTest : public ResultGridFixture
{
protected:
    // A click on a column title, as the user makes it.
    void clickTitle(int column)
    {
        QHeaderView *header = grid->view()->horizontalHeader();
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    void showGrid()
    {
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
};

TEST_F(ResultGridTest, ClicksOnOneTitleSortAscendingDescendingAscending)
{
    showGrid();
    const QStringList ascending{QStringLiteral("0.50"), QStringLiteral("45.50"), QStringLiteral("120.25"), QStringLiteral("1080.00")};
    const QStringList descending{ascending.rbegin(), ascending.rend()};

    clickTitle(Amount);
    EXPECT_EQ(columnTexts(Amount), ascending);
    EXPECT_EQ(grid->sortMarker(Amount), SortMarker::Up);
    clickTitle(Amount);
    EXPECT_EQ(columnTexts(Amount), descending);
    EXPECT_EQ(grid->sortMarker(Amount), SortMarker::Down);
    clickTitle(Amount);
    EXPECT_EQ(columnTexts(Amount), ascending);
    EXPECT_EQ(grid->sortMarker(Amount), SortMarker::Up);

    // Another title sorts by its own column and leaves the first column's mark alone.
    clickTitle(No);
    EXPECT_EQ(columnTexts(No), (QStringList{"1", "2", "3", "10"})); // numbers, not texts
    EXPECT_EQ(query->sort(), QStringLiteral("DJ_No ASC"));
    EXPECT_EQ(grid->sortMarker(No), SortMarker::Up);
    EXPECT_EQ(grid->sortMarker(Amount), SortMarker::Up);
    clickTitle(Date);
    EXPECT_EQ(columnTexts(Date).first(), QStringLiteral("2024-02-28"));
}

TEST_F(ResultGridTest, ColumnsThatCannotBeSortedStayAsTheyAre)
{
    showGrid();
    const QStringList before = columnTexts(Name);
    for (const int column : {Photo, Direction, Note}) {
        SCOPED_TRACE(column);
        clickTitle(column);
        EXPECT_EQ(grid->sortMarker(column), SortMarker::None);
        EXPECT_TRUE(query->sort().isEmpty());
        EXPECT_EQ(columnTexts(Name), before);
    }
    // The routine itself refuses a blob and a column without a field, and a closed query.
    GridEhTitleSort(grid.get(), Photo);
    GridEhTitleSort(grid.get(), Direction);
    EXPECT_TRUE(query->sort().isEmpty());
    query->close();
    GridEhTitleSort(grid.get(), Amount);
    EXPECT_EQ(grid->sortMarker(Amount), SortMarker::None);
    GridEhTitleSort(nullptr, Amount);
}

TEST_F(ResultGridTest, SortingKeepsTheCurrentRowAndTheColumnWidths)
{
    showGrid();
    grid->view()->setColumnWidth(Amount, 150);
    ASSERT_TRUE(query->locate(QStringLiteral("HP_Name"), QStringLiteral("芝华士")));
    EXPECT_EQ(grid->view()->currentIndex().row(), 2);

    clickTitle(Amount);
    EXPECT_EQ(query->fieldByName(QStringLiteral("HP_Name")).asString(), QStringLiteral("芝华士"));
    EXPECT_EQ(grid->view()->currentIndex().row(), 3);
    EXPECT_EQ(grid->view()->columnWidth(Amount), 150);
    EXPECT_EQ(grid->view()->columnWidth(Name), 120);

    // A row picked in the grid becomes the dataset's current record.
    grid->view()->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(query->fieldByName(QStringLiteral("HP_Name")).asString(), QStringLiteral("Absolut"));
}

TEST_F(ResultGridTest, FittedColumnsTakeTheirOwnLongestTextsPastHiddenAndHandSetOnes)
{
    // A long result of many distinct numbers, times and names; the columns are fitted together
    // in one pass, skipping a hidden column and one the manager has widened by hand.
    for (int row = 0; row < 600; ++row) {
        connection.executeNative(QStringLiteral("INSERT INTO StockLines VALUES (%1, '%2', %3, %4, '2024-03-%5', %6, NULL)")
                                     .arg(1000 + row * 7919)
                                     .arg(row == 411 ? QStringLiteral("苏格兰威士忌十二年份礼盒装") : QStringLiteral("啤酒%1").arg(row))
                                     .arg(row % 97)
                                     .arg(row == 250 ? QStringLiteral("98765432.75") : QString::number(row * 1.25))
                                     .arg(1 + row % 28, 2, 10, QLatin1Char('0'))
                                     .arg(row == 599 ? QStringLiteral("'整箱退还，供应商当日补发'") : QStringLiteral("NULL")));
    }
    grid->setColumnHidden(Quantity, true);
    grid->view()->setColumnWidth(Name, 60);
    ASSERT_TRUE(grid->hasManualWidth(Name));
    grid->setColumnsFitContents(true);
    query->close();
    query->open();
    showGrid();

    EXPECT_EQ(grid->view()->columnWidth(Name), 60) << "a width set by hand stays";
    EXPECT_TRUE(grid->view()->isColumnHidden(Quantity));
    const QTableView *view = grid->view();
    for (const int column : {No, Amount, Date, Note}) {
        SCOPED_TRACE(column);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, column);
            const int needed = view->sizeHintForIndex(index).width() + (view->showGrid() ? 1 : 0);
            ASSERT_LE(needed, grid->columnWidth(column)) << "row " << row << ": " << index.data().toString().toStdString();
        }
    }
}

TEST_F(ResultGridTest, FittedColumnsShowProportionalTextsWhole)
{
    // Item, client and supplier names mix Latin capitals, small letters, digits and Chinese: a
    // name of fewer characters can be the wider one ("PREMIUM COGNAC XO" beside "house red wine,
    // glass"), among many rows that are narrower still.
    const QList<QStringList> cases{
        {QStringLiteral("house red wine, glass"), QStringLiteral("PREMIUM COGNAC XO")},
        {QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiii"), QStringLiteral("WWWWWWWWWWWW"), QStringLiteral("MMMMMMMMMM 12")},
        {QStringLiteral("芝华士 Chivas Regal 12 yo"), QStringLiteral("HENNESSY X.O 轩尼诗"), QStringLiteral("百威 bud light 330ml")},
        {QStringLiteral("Absolut vodka, lime"), QStringLiteral("ABSOLUT VODKA"), QStringLiteral("1111111111111111")}};
    grid->setColumnsFitContents(true);
    showGrid();
    for (const QStringList &names : cases) {
        SCOPED_TRACE(names.join(QStringLiteral(" | ")).toStdString());
        connection.executeNative(QStringLiteral("DELETE FROM StockLines"));
        for (int row = 0; row < 300; ++row) {
            const QString name = row % 60 == 7 ? names.value((row / 60) % names.size()) : QStringLiteral("lite %1").arg(row);
            connection.executeNative(QStringLiteral("INSERT INTO StockLines VALUES (%1, '%2', 1, 1, '2024-03-01', NULL, NULL)").arg(row).arg(name));
        }
        query->close();
        query->open();
        const QTableView *view = grid->view();
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, Name);
            const int needed = view->sizeHintForIndex(index).width() + (view->showGrid() ? 1 : 0);
            ASSERT_LE(needed, grid->columnWidth(Name)) << index.data().toString().toStdString() << " is cut";
        }
    }
}

TEST_F(ResultGridTest, FooterShowsSumsCountsAndTextsOfTheShownRows)
{
    const controls::GridFooterValues &footer = *grid->footerValues();
    const auto texts = [&] {
        return QStringList{footer.text(No), footer.text(Name), footer.text(Quantity), footer.text(Amount), footer.text(Date)};
    };
    // The empty quantity counts nothing; "0" shows the amount's sum as a whole number.
    EXPECT_EQ(texts(), (QStringList{"合计", "4", "26.00", "1246", ""}));
    EXPECT_DOUBLE_EQ(footer.value(Amount), 1246.25);

    query->setFilter([](const db::Dataset &row) { return row.fieldByName(QStringLiteral("JinE")).asFloat() > 100; });
    EXPECT_EQ(texts(), (QStringList{"合计", "2", "21.00", "1200", ""}));

    query->clearFilter();
    query->open(QStringLiteral("Select DJ_No, HP_Name, ShuLiang, JinE, DJ_DanJuRiQi, DJ_BeiZhu, Photo From StockLines Where 1=0"));
    EXPECT_EQ(texts(), (QStringList{"合计", "0", "0.00", "0", ""}));
}

TEST_F(ResultGridTest, FooterRowStaysBelowTheRowsAndOnlyWhenAColumnHasOne)
{
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 160)"
        " INSERT INTO StockLines SELECT i, 'x' || i, 1, 1, '2024-03-01', NULL, NULL FROM n"));
    query->open();
    showGrid();
    controls::GridFooter *footer = grid->footer();
    EXPECT_TRUE(footer->isVisible());
    EXPECT_GE(footer->geometry().top(), grid->view()->geometry().bottom());
    EXPECT_LE(footer->geometry().bottom(), grid->rect().bottom());
    grid->view()->scrollToBottom();
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(grid->footerValues()->text(Name), QStringLiteral("65"));

    grid->setFooterVisible(false);
    EXPECT_FALSE(footer->isVisible());
    grid->setFooterVisible(true);
    grid->setColumns({controls::GridColumn(QStringLiteral("HP_Name"), QStringLiteral("品名"))});
    EXPECT_FALSE(footer->isVisible());
}

TEST_F(ResultGridTest, DoubleClickReportsTheRowItMadeCurrent)
{
    showGrid();
    int clicked = -1;
    QObject::connect(grid.get(), &controls::ResultGrid::rowDoubleClicked, [&](int row) { clicked = row; });
    const QRect cell = grid->view()->visualRect(grid->model()->index(2, Name));
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(query->fieldByName(QStringLiteral("DJ_No")).asInteger(), 3);
}

} // namespace
