#include "controls/BandedResultGrid.h"
#include "controls/FrozenColumnsView.h"
#include "controls/GridBandRow.h"
#include "controls/GridFooterValues.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "support/DatabaseFixture.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

using controls::BandRules;

// Three bills selected with the aliases of a summary: a fixed band 基本信息, a captionless band,
// a band 付款 and a plain MT_ID that gets no column.
class BandedResultGridTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        connection.executeNative(QStringLiteral(
            "CREATE TABLE Bills (MT_ID text, R_No text, State text, RoomMoney REAL, Cash REAL, Card REAL)"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO Bills VALUES ('B1', 'A01', '已离台', 1000.25, 300, 0), ('B2', 'A02', '消费中', 234.31, 0, 88.5),"
            " ('B3', 'A03', '已离台', 0, 12, 0)"));
        query = std::make_unique<db::Dataset>(&connection);
        grid = std::make_unique<controls::BandedResultGrid>();
        grid->resize(360, 240);
    }

    void openBills(const QString &where = {})
    {
        grid->detach();
        query->open(QStringLiteral("Select MT_ID, MT_ID As [基本信息_单号_N], R_No As [基本信息_房台_N], State As [N_状态_N],"
                                   " RoomMoney As [N_房费_Y], Cash As [付款_现金_Y], Card As [付款_刷卡_Y] From Bills")
                    + where + QStringLiteral(" Order By MT_ID"));
        grid->buildBands(query.get(), BandRules::Reopening, [](const QString &caption) {
            return caption == QStringLiteral("单号") ? 70 : 80;
        });
    }

    void showGrid()
    {
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    QStringList captions() const
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }

    QStringList bandCaptions() const
    {
        QStringList out;
        for (const controls::GridBand &band : grid->bands())
            out << band.caption;
        return out;
    }

    std::unique_ptr<db::Dataset> query;
    std::unique_ptr<controls::BandedResultGrid> grid;
};

TEST_F(BandedResultGridTest, BuildsBandsColumnsAndWholeNumberFooterSums)
{
    openBills();
    EXPECT_EQ(bandCaptions(), (QStringList{"基本信息", "", "付款"}));
    EXPECT_EQ(captions(), (QStringList{"单号", "房台", "状态", "房费", "现金", "刷卡"}));
    EXPECT_EQ(grid->columnWidth(0), 70);
    EXPECT_EQ(grid->columnWidth(3), 80);
    EXPECT_TRUE(grid->isFooterVisible());
    const controls::GridFooterValues &footer = *grid->footerValues();
    EXPECT_EQ(footer.text(3), QStringLiteral("1235")); // 1000.25 + 234.31 = 1234.56
    EXPECT_EQ(footer.text(4), QStringLiteral("312"));
    EXPECT_EQ(footer.text(5), QStringLiteral("89")); // 88.5 shown whole
    EXPECT_EQ(footer.text(2), QString());
    EXPECT_EQ(grid->frozenColumns(), 2);
}

TEST_F(BandedResultGridTest, AnEmptyResultStillBuildsEveryBandColumnAndAZeroFooter)
{
    openBills(QStringLiteral(" Where 1=0"));
    EXPECT_EQ(bandCaptions(), (QStringList{"基本信息", "", "付款"}));
    EXPECT_EQ(captions().size(), 6);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->footerValues()->text(3), QStringLiteral("0"));
    EXPECT_EQ(grid->footerValues()->text(5), QStringLiteral("0"));
}

TEST_F(BandedResultGridTest, ARebuildLeavesNothingOfThePreviousView)
{
    openBills();
    grid->detach();
    query->open(QStringLiteral("Select R_No As [N_房台_N], Cash As [N_现金_Y] From Bills"));
    grid->buildBands(query.get(), BandRules::LastBand, {});
    EXPECT_EQ(bandCaptions(), (QStringList{""}));
    EXPECT_EQ(captions(), (QStringList{"房台", "现金"}));
    EXPECT_EQ(grid->footerValues()->text(0), QString());
    EXPECT_EQ(grid->footerValues()->text(1), QStringLiteral("312"));
    EXPECT_EQ(grid->frozenColumns(), 2);
    EXPECT_FALSE(grid->frozenView()->isColumnHidden(1));
}

TEST_F(BandedResultGridTest, BandRowFollowsSidewaysScrollingAndResizingWithTheFirstBandFrozen)
{
    openBills();
    showGrid();
    QTableView *view = grid->view();
    QScrollBar *sideways = view->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 50) << "the columns must be wider than the grid";

    const QRect frozenBefore = grid->bandRow()->bandRect(0);
    const QRect payBefore = grid->bandRow()->bandRect(2);
    EXPECT_EQ(frozenBefore.width(), 70 + 80);
    EXPECT_EQ(payBefore.width(), 80 + 80);

    sideways->setValue(50);
    EXPECT_EQ(grid->bandRow()->bandRect(0), frozenBefore);
    EXPECT_EQ(grid->bandRow()->bandRect(2).left(), payBefore.left() - 50);

    view->horizontalHeader()->resizeSection(4, 120); // 现金 under 付款
    EXPECT_EQ(grid->bandRow()->bandRect(2).width(), 120 + 80);
    view->horizontalHeader()->resizeSection(0, 100); // 单号 in the frozen band
    EXPECT_EQ(grid->bandRow()->bandRect(0).width(), 100 + 80);
}

TEST_F(BandedResultGridTest, TheFrozenBandStaysOverTheLeftEdgeAndSharesTheCurrentRow)
{
    openBills();
    showGrid();
    controls::FrozenColumnsView *frozen = grid->frozenView();
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_FALSE(frozen->isColumnHidden(1));
    EXPECT_TRUE(frozen->isColumnHidden(2));
    EXPECT_EQ(frozen->width(), 70 + 80);
    const QRect placed = frozen->geometry();

    grid->view()->horizontalScrollBar()->setValue(60);
    EXPECT_EQ(frozen->geometry(), placed);

    // A click on the frozen part moves the query like a click on the grid.
    const QRect cell = frozen->visualRect(frozen->model()->index(2, 0));
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(query->currentIndex(), 2);
    EXPECT_EQ(grid->view()->currentIndex().row(), 2);
}

TEST_F(BandedResultGridTest, MovingToACellKeepsItClearOfTheFrozenBand)
{
    openBills();
    showGrid();
    QTableView *view = grid->view();
    QScrollBar *sideways = view->horizontalScrollBar();
    sideways->setValue(100);

    // A frozen cell is always in view: the rows below it do not pull the grid back to the left.
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(query->currentIndex(), 1);
    EXPECT_EQ(sideways->value(), 100);

    // A scrolling cell under the frozen band comes out from under it.
    view->scrollTo(view->model()->index(1, 2)); // 状态 starts right after the frozen 150 pixels
    EXPECT_EQ(sideways->value(), 0);
}

TEST_F(BandedResultGridTest, DoubleClickHookGetsTheRowOnBothParts)
{
    openBills();
    showGrid();
    QList<int> rows;
    grid->setDoubleClickHandler([&](int row) { rows << row; });
    QTableView *view = grid->view();
    view->horizontalScrollBar()->setValue(0);
    const QRect scrolling = view->visualRect(view->model()->index(1, 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, scrolling.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, scrolling.center());
    const QRect frozen = grid->frozenView()->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(grid->frozenView()->viewport(), Qt::LeftButton, {}, frozen.center());
    QTest::mouseDClick(grid->frozenView()->viewport(), Qt::LeftButton, {}, frozen.center());
    EXPECT_EQ(rows, (QList<int>{1, 2}));
    EXPECT_EQ(query->currentIndex(), 2);
}

TEST_F(BandedResultGridTest, TitleClickOnTheFrozenBandSortsTheResult)
{
    openBills();
    showGrid();
    QHeaderView *titles = grid->frozenView()->horizontalHeader();
    const QPoint centre(titles->sectionViewportPosition(1) + titles->sectionSize(1) / 2, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(grid->model()->displayText(0, 1), QStringLiteral("A03"));
    EXPECT_EQ(grid->sortMarker(1), controls::SortMarker::Down);
}

TEST_F(BandedResultGridTest, WithoutBandsItIsAPlainGrid)
{
    query->open(QStringLiteral("Select MT_ID, Cash From Bills"));
    grid->setColumns({controls::GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号")),
                      controls::GridColumn(QStringLiteral("Cash"), QStringLiteral("现金")).withSum(QStringLiteral("0.00"))});
    grid->setDataset(query.get());
    showGrid();
    EXPECT_TRUE(grid->bands().isEmpty());
    EXPECT_FALSE(grid->bandRow()->isVisible());
    EXPECT_FALSE(grid->frozenView()->isVisible());
    EXPECT_EQ(grid->footerValues()->text(1), QStringLiteral("312.00"));
}

} // namespace
