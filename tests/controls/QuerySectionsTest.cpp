#include "controls/BandedResultGrid.h"
#include "controls/ChartPages.h"
#include "controls/DBBtnEdit.h"
#include "controls/DeclaredBands.h"
#include "controls/GridFooterValues.h"
#include "controls/GridBandRow.h"
#include "controls/GroupedGrid.h"
#include "controls/GroupedRows.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "controls/QuerySql.h"
#include "controls/QueryWindow.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "db/SqlQuote.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QAbstractSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>
#include <QTabWidget>
#include <memory>

namespace {

using namespace controls;

// Four bills of one day with their lines, read by windows made only of sections.
class QuerySectionsTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2026-03-09')"));
        addBill(QStringLiteral("B1"), QStringLiteral("A01"), 100);
        addBill(QStringLiteral("B2"), QStringLiteral("A02"), 250);
        addBill(QStringLiteral("B3"), QStringLiteral("A03"), 40);
        addBill(QStringLiteral("B4"), QStringLiteral("A04"), 75);
        addLine(QStringLiteral("B1"), QStringLiteral("啤酒"), 60);
        addLine(QStringLiteral("B1"), QStringLiteral("果盘"), 40);
        addLine(QStringLiteral("B2"), QStringLiteral("红酒"), 250);
    }

    void addBill(const QString &id, const QString &room, double money)
    {
        exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_Date, R_No, MT_State, MT_FoodMoney) Values (%1, '2026-03-08', %2, 'O', %3)")
                 .arg(db::sqlQuote(id), db::sqlQuote(room))
                 .arg(money));
    }

    void addLine(const QString &bill, const QString &item, double price)
    {
        exec(QStringLiteral("Insert Into His_Folio (MT_ID, F_Flag, F_FoodName, F_Price, F_Quantity) Values (%1, 'N', %2, %3, 1)")
                 .arg(db::sqlQuote(bill), controls::sqlNText(item))
                 .arg(price));
    }

    // Statements that fail while `broken` names their section.
    std::function<QString(const QueryStepInput &)> statement(const QString &name, const QString &sql)
    {
        return [this, name, sql](const QueryStepInput &) {
            return broken == name ? QStringLiteral("Select * From NoSuchTable") : sql;
        };
    }

    QuerySection totals()
    {
        return QuerySection::labelGroup(QStringLiteral("totals"), QStringLiteral("合计"),
                                        statement(QStringLiteral("totals"),
                                                  QStringLiteral("Select Count(*) Bills, Sum(MT_FoodMoney) Money From His_Master")),
                                        {{QStringLiteral("edtBills"), QStringLiteral("单数:"), QStringLiteral("Bills"), {}},
                                         {QStringLiteral("edtMoney"), QStringLiteral("消费:"), {}, {},
                                          [](const db::Dataset &row) {
                                              return QString::number(row.fieldByName(QStringLiteral("Money")).asFloat(), 'f', 0);
                                          }}});
    }

    QuerySection bills(QuerySection::Failure failure = QuerySection::Failure::Direct)
    {
        QuerySection s = QuerySection::grid(
            QStringLiteral("bills"), QStringLiteral("账单"),
            statement(QStringLiteral("bills"), QStringLiteral("Select MT_ID, R_No, MT_FoodMoney From His_Master Order By MT_ID")),
            QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号")),
                                        GridColumn(QStringLiteral("MT_FoodMoney"), QStringLiteral("消费")).withSum(QStringLiteral("0"))}));
        s.failure = failure;
        return s;
    }

    QuerySection lines()
    {
        QuerySection s = QuerySection::grid(QStringLiteral("lines"), QStringLiteral("明细"), {},
                                            QueryColumns::fromDeclared({GridColumn(QStringLiteral("F_FoodName"), QStringLiteral("项目"))}));
        s.follows = QStringLiteral("bills");
        s.statement = [this](const QueryStepInput &input) {
            const QString bill = input.row->fieldByName(QStringLiteral("MT_ID")).asString();
            seenByLines << bill;
            return QStringLiteral("Select F_FoodName From His_Folio Where MT_ID=%1 Order By F_Price Desc").arg(db::sqlQuote(bill));
        };
        return s;
    }

    QuerySection ranking(int perPage = 0)
    {
        QuerySection s = QuerySection::chartSection(
            QStringLiteral("ranking"),
            statement(QStringLiteral("ranking"), QStringLiteral("Select MT_ID, R_No, MT_FoodMoney From His_Master Order By MT_FoodMoney Desc")),
            QueryChart{QueryChart::Kind::Bar, QStringLiteral("房台消费排行"), QStringLiteral("R_No"),
                       {QStringLiteral("MT_FoodMoney")}, {QStringLiteral("消费金额")}, true, perPage});
        s.failure = QuerySection::Failure::Quiet;
        return s;
    }

    static QStringList column(db::Dataset &rows, const QString &field)
    {
        QStringList out;
        if (!rows.isActive())
            return out;
        for (int row = 0; row < rows.recordCount(); ++row)
            out << rows.valueAt(row, rows.fieldIndex(field)).toString();
        return out;
    }

    static QString label(QueryWindow &w, const char *name)
    {
        return w.section(QStringLiteral("totals"))->label(QLatin1String(name))->text();
    }

    std::unique_ptr<TSysset> sysset;
    QString broken;
    QStringList seenByLines;
};

// Per-filter triggers, a section's condition on the filters, and lookup boxes that ask on a
// settled choice.
TEST_F(QuerySectionsTest, AFilterTriggerRunsItsOwnStepsAndASectionOnlyWhileItsConditionHolds)
{
    QueryWindowDescription d;
    d.filters = {QueryFilter::radio(QStringLiteral("kind"), QString(),
                                    {{QStringLiteral("全场"), QString()}, {QStringLiteral("A01"), QStringLiteral("A01")}}),
                 QueryFilter::radio(QStringLiteral("chart"), QString(),
                                    {{QStringLiteral("金额"), QString()}, {QStringLiteral("房台"), QStringLiteral("1")}}),
                 QueryFilter::text(QStringLiteral("room"), QStringLiteral("房台:"), QStringLiteral("A0"))};
    QuerySection list = QuerySection::grid(QStringLiteral("list"), {}, [](const QueryStepInput &input) {
        const QString room = input.values.code(QStringLiteral("kind"));
        return QStringLiteral("Select MT_ID From His_Master") + (room.isEmpty() ? QString() : QStringLiteral(" Where R_No=") + db::sqlQuote(room));
    }, QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号"))}));
    list.runsWhen = [](const QueryFilterValues &values) { return !values.text(QStringLiteral("room")).isEmpty(); };
    int charts = 0;
    QuerySection chart = QuerySection::grid(QStringLiteral("chart"), {}, [&charts](const QueryStepInput &) {
        ++charts;
        return QStringLiteral("Select Count(*) N From His_Master");
    }, QueryColumns::fromDeclared({GridColumn(QStringLiteral("N"), QStringLiteral("数"))}));
    chart.runsOn = 0; // only through the trigger
    d.sections = {list, chart};
    d.filterTriggers = {FilterTrigger{QStringLiteral("chart"), [](QueryWindow &w) {
                            w.section(QStringLiteral("chart"))->run(QueryStepInput{w.filterValues(), w.context(), nullptr});
                        }},
                        FilterTrigger{QStringLiteral("kind"), [](QueryWindow &w) {
                            if (w.filterValues().index(QStringLiteral("kind")) != 0)
                                w.runQuery();
                        }}};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.section(QStringLiteral("list"))->dataset().recordCount(), 4);
    EXPECT_EQ(charts, 0);

    window.filterBar()->setIndex(QStringLiteral("chart"), 1);
    EXPECT_EQ(charts, 1) << "the trigger's own step";
    window.filterBar()->setIndex(QStringLiteral("kind"), 1);
    EXPECT_EQ(window.section(QStringLiteral("list"))->dataset().recordCount(), 1);
    window.filterBar()->setIndex(QStringLiteral("kind"), 0);
    EXPECT_EQ(window.section(QStringLiteral("list"))->dataset().recordCount(), 1) << "the first choice waits";
    EXPECT_EQ(charts, 1);

    window.filterBar()->setText(QStringLiteral("room"), QString());
    MessageRecorder messages;
    EXPECT_TRUE(window.runQuery()) << "a step that does not run is no failure";
    EXPECT_EQ(window.section(QStringLiteral("list"))->dataset().recordCount(), 1) << "the list keeps what it showed";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(QuerySectionsTest, ALookupBoxAsksOnceEachTimeItsTextSettlesAtANewValue)
{
    LookupSource rooms;
    rooms.sql = {QStringLiteral("Select MT_ID, R_No From His_Master Order By MT_ID")};
    rooms.keyField = QStringLiteral("MT_ID");
    rooms.showField = QStringLiteral("R_No");
    rooms.inputField = QStringLiteral("R_No");
    rooms.pick = [](QWidget *) { return QStringLiteral("A04"); };
    QueryWindowDescription d;
    d.filters = {QueryFilter::lookupBox(QStringLiteral("room"), QStringLiteral("房台:"), rooms).runningQueryOnChange()};
    QStringList asked;
    d.statement = [&asked](const QueryFilterValues &values, const QueryContext &) {
        asked << values.text(QStringLiteral("room"));
        return QStringLiteral("Select MT_ID From His_Master");
    };
    QueryWindow window(d);
    TDBBtnEdit *box = window.filterBar()->lookupBox(QStringLiteral("room"));
    box->SetKeyValue(QStringLiteral("B2"));
    emit box->OnCloseUp();        // a row taken
    emit box->editingFinished();  // and the box left: the same text, no second query
    box->setText(QStringLiteral("A03"));
    emit box->editingFinished();  // typed and left
    emit box->buttonClicked();    // the picker
    emit box->buttonClicked();    // the same person again
    EXPECT_EQ(asked, (QStringList{"A02", "A03", "A04"}));
}

TEST_F(QuerySectionsTest, AWindowOfSectionsOnlyShowsNoGridOfItsOwn)
{
    QueryWindowDescription d;
    d.sections = {bills()};
    QueryWindow sectionsOnly(d);
    EXPECT_TRUE(sectionsOnly.grid()->isHidden());
    EXPECT_FALSE(sectionsOnly.section(QStringLiteral("bills"))->isHidden());
    // The last section below takes the grid's room.
    EXPECT_GT(sectionsOnly.section(QStringLiteral("bills"))->sizePolicy().verticalStretch(), 0);
    ASSERT_TRUE(sectionsOnly.runQuery());
    EXPECT_EQ(sectionsOnly.section(QStringLiteral("bills"))->dataset().recordCount(), 4);
}

// The export reads the window's own grid: without one the window shows no export button,
// whatever the caption. Its print button prints its first grid section, and without a grid
// section there is no print button either.
TEST_F(QuerySectionsTest, AWindowOfSectionsOnlyPrintsItsFirstGridSectionAndExportsNothing)
{
    QueryWindowDescription d;
    d.printCaption = QStringLiteral("&P.打印");
    d.sections = {totals(), bills()};
    QueryWindow sectionsOnly(d);
    EXPECT_EQ(sectionsOnly.button(d.exportCaption), nullptr);
    EXPECT_NE(sectionsOnly.button(d.queryCaption), nullptr);
    ASSERT_NE(sectionsOnly.button(d.printCaption), nullptr);
    ASSERT_TRUE(sectionsOnly.runQuery());
    QStringList previews;
    {
        const ModalRunnerScope runner([&](QDialog *dialog) {
            if (qobject_cast<QPrintPreviewDialog *>(dialog))
                previews << dialog->windowTitle();
            return int(QDialog::Rejected);
        });
        sectionsOnly.button(d.printCaption)->click();
    }
    EXPECT_EQ(previews.size(), 1);

    d.sections = {totals()};
    QueryWindow withoutGrids(d);
    EXPECT_EQ(withoutGrids.button(d.printCaption), nullptr);

    d.sections = {bills()};
    d.statement = [](const QueryFilterValues &, const QueryContext &) { return QStringLiteral("Select * From His_Master"); };
    QueryWindow withGrid(d);
    EXPECT_NE(withGrid.button(d.exportCaption), nullptr);
    EXPECT_NE(withGrid.button(d.printCaption), nullptr);
}

TEST_F(QuerySectionsTest, ALabelBoxWidensToShowItsWholeText)
{
    QueryWindowDescription d;
    d.sections = {QuerySection::labelGroup(QStringLiteral("range"), QString(),
                                           [](const QueryStepInput &) {
                                               return QStringLiteral("Select N'本周：2017-03-06 - 2017-03-12' As R, 7 As N");
                                           },
                                           {{QStringLiteral("lblRange"), QString(), QStringLiteral("R"), {}},
                                            {QStringLiteral("lblCount"), QString(), QStringLiteral("N"), {}}})};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    QLineEdit *range = window.section(QStringLiteral("range"))->label(QStringLiteral("lblRange"));
    EXPECT_GE(range->maximumWidth(), range->fontMetrics().horizontalAdvance(range->text()));
    EXPECT_GT(range->maximumWidth(), 90);
    EXPECT_EQ(window.section(QStringLiteral("range"))->label(QStringLiteral("lblCount"))->maximumWidth(), 90);
}

} // namespace

TEST_F(QuerySectionsTest, SectionsRunInStepOrderAndAQuietStepThatFailsStopsTheLaterOnesOnly)
{
    QueryWindowDescription d;
    d.title = QStringLiteral("营业汇总");
    d.sections = {totals(), ranking(), bills()};
    QueryWindow window(d);
    EXPECT_FALSE(window.grid()->isVisibleTo(&window)) << "no statement: no grid of the window's own";

    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(label(window, "edtBills"), QStringLiteral("4"));
    EXPECT_EQ(label(window, "edtMoney"), QStringLiteral("465"));
    EXPECT_EQ(window.section(QStringLiteral("ranking"))->chart()->categories(), (QStringList{"A02", "A01", "A04", "A03"}));
    EXPECT_EQ(column(window.section(QStringLiteral("bills"))->dataset(), QStringLiteral("MT_ID")), (QStringList{"B1", "B2", "B3", "B4"}));

    addBill(QStringLiteral("B5"), QStringLiteral("A05"), 10);
    broken = QStringLiteral("ranking");
    MessageRecorder messages;
    EXPECT_FALSE(window.runQuery());
    EXPECT_TRUE(messages.texts().isEmpty()) << "a quiet step says nothing";
    EXPECT_EQ(label(window, "edtBills"), QStringLiteral("5")) << "the step before ran";
    EXPECT_TRUE(window.section(QStringLiteral("ranking"))->chart()->categories().isEmpty()) << "the failed step shows nothing";
    EXPECT_EQ(column(window.section(QStringLiteral("bills"))->dataset(), QStringLiteral("MT_ID")), (QStringList{"B1", "B2", "B3", "B4"}))
        << "the step after keeps what it showed";
}

TEST_F(QuerySectionsTest, ADirectStepThatFailsReportsAndLeavesNoOldRowsOrSumsBehind)
{
    QueryWindowDescription d;
    d.sections = {bills(), totals()};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    BandedResultGrid *grid = window.section(QStringLiteral("bills"))->grid();
    ASSERT_EQ(grid->footerValues()->text(1), QStringLiteral("465"));

    broken = QStringLiteral("bills");
    exec(QStringLiteral("Delete From His_Master Where MT_ID='B1'"));
    MessageRecorder messages;
    EXPECT_FALSE(window.runQuery());
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(grid->model() ? grid->model()->rowCount() : 0, 0);
    EXPECT_FALSE(grid->footerValues()->hasCells()) << "no footer that still shows the old sums";
    EXPECT_EQ(label(window, "edtBills"), QStringLiteral("4")) << "the step after the failed one did not run";
}

TEST_F(QuerySectionsTest, AWindowThatKeepsItsRowsReportsAFailureAndShowsEveryGridAsItWas)
{
    QueryWindowDescription d;
    d.statement = [this](const QueryFilterValues &, const QueryContext &) {
        return broken == QStringLiteral("own") ? QStringLiteral("Select * From NoSuchTable")
                                               : QStringLiteral("Select MT_ID, MT_FoodMoney From His_Master Order By MT_ID");
    };
    d.columns = QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID")), GridColumn(QStringLiteral("MT_FoodMoney"))});
    d.sections = {bills(), lines(), totals()};
    d.keepRowsOnFailures();
    EXPECT_EQ(d.sections[0].failure, QuerySection::Failure::DirectKeepingRows);
    EXPECT_EQ(d.sections[1].failure, QuerySection::Failure::Direct) << "a follower's old rows belong to another row";
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    QuerySectionView *bills = window.section(QStringLiteral("bills"));
    bills->dataset().setCurrentIndex(0);
    db::Dataset &detail = window.section(QStringLiteral("lines"))->dataset();
    ASSERT_EQ(column(detail, QStringLiteral("F_FoodName")), (QStringList{"啤酒", "果盘"}));
    exec(QStringLiteral("Delete From His_Master Where MT_ID='B1'"));

    for (const QString &failing : {QStringLiteral("own"), QStringLiteral("bills")}) {
        SCOPED_TRACE(failing.toStdString());
        broken = failing;
        MessageRecorder messages;
        EXPECT_FALSE(window.runQuery());
        EXPECT_EQ(messages.texts().size(), 1) << "the standard message";
        const int ownRows = failing == QStringLiteral("own") ? 4 : 3; // the window's own query ran first
        EXPECT_EQ(window.dataset().recordCount(), ownRows);
        EXPECT_EQ(window.grid()->model()->rowCount(), ownRows);
        EXPECT_EQ(column(bills->dataset(), QStringLiteral("MT_ID")), (QStringList{"B1", "B2", "B3", "B4"}));
        EXPECT_EQ(bills->grid()->footerValues()->text(1), QStringLiteral("465")) << "the sums of the rows shown";
        EXPECT_EQ(column(detail, QStringLiteral("F_FoodName")), (QStringList{"啤酒", "果盘"}));
        EXPECT_EQ(label(window, "edtBills"), QStringLiteral("4")) << "the steps after the failed one did not run";
    }

    broken.clear();
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(window.dataset().recordCount(), 3);
    EXPECT_EQ(column(bills->dataset(), QStringLiteral("MT_ID")), (QStringList{"B2", "B3", "B4"}));
    EXPECT_EQ(bills->grid()->footerValues()->text(1), QStringLiteral("365"));
    EXPECT_EQ(label(window, "edtBills"), QStringLiteral("3"));
}

TEST_F(QuerySectionsTest, AFollowerReadsTheMastersCurrentRowAndIsClosedWhileTheMasterHasNone)
{
    QueryWindowDescription d;
    d.filters = {QueryFilter::text(QStringLiteral("room"), QStringLiteral("房台号:"))};
    QuerySection master = bills();
    master.statement = [](const QueryStepInput &input) {
        return QStringLiteral("Select MT_ID, R_No, MT_FoodMoney From His_Master Where R_No Like %1 Order By MT_ID Desc")
            .arg(db::sqlQuote(u'%' + input.values.text(QStringLiteral("room")) + u'%'));
    };
    d.sections = {master, lines()};
    QueryWindow window(d);
    QuerySectionView *bills = window.section(QStringLiteral("bills"));
    db::Dataset &detail = window.section(QStringLiteral("lines"))->dataset();

    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(seenByLines.last(), QStringLiteral("B4"));
    EXPECT_TRUE(column(detail, QStringLiteral("F_FoodName")).isEmpty());
    bills->dataset().setCurrentIndex(3);
    EXPECT_EQ(column(detail, QStringLiteral("F_FoodName")), (QStringList{"啤酒", "果盘"}));

    // A re-query closes the follower before the master reopens, then follows the new first row.
    bool followerClosedFirst = false;
    QObject::connect(&bills->dataset(), &db::Dataset::aboutToReset, &window,
                     [&] { followerClosedFirst = !detail.isActive(); });
    window.filterBar()->setText(QStringLiteral("room"), QStringLiteral("A02"));
    ASSERT_TRUE(window.runQuery());
    EXPECT_TRUE(followerClosedFirst);
    EXPECT_EQ(column(detail, QStringLiteral("F_FoodName")), QStringList{"红酒"});
    EXPECT_EQ(seenByLines.last(), QStringLiteral("B2"));

    window.filterBar()->setText(QStringLiteral("room"), QStringLiteral("Z9"));
    seenByLines.clear();
    ASSERT_TRUE(window.runQuery());
    EXPECT_FALSE(detail.isActive()) << "no master row: the follower stays closed";
    EXPECT_TRUE(seenByLines.isEmpty());
}

TEST_F(QuerySectionsTest, ASectionCanFollowTheWindowsOwnGridAndAPlaceCanDependOnARight)
{
    QueryWindowDescription d;
    d.statement = [](const QueryFilterValues &, const QueryContext &) {
        return QStringLiteral("Select MT_ID, R_No From His_Master Order By MT_ID");
    };
    d.columns = QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号"))});
    QuerySection follower = lines();
    follower.follows = QuerySection::windowGrid();
    QuerySection regions = bills();
    regions.name = QStringLiteral("regions");
    regions.placeRight = 32;
    regions.placeWithoutRight = QuerySection::Place::Hidden;
    d.sections = {follower, regions};

    QueryWindow without(d);
    EXPECT_TRUE(without.section(QStringLiteral("regions"))->isHidden());
    ASSERT_TRUE(without.runQuery());
    EXPECT_EQ(seenByLines.last(), QStringLiteral("B1"));
    EXPECT_EQ(column(without.section(QStringLiteral("lines"))->dataset(), QStringLiteral("F_FoodName")), (QStringList{"啤酒", "果盘"}));
    EXPECT_TRUE(without.section(QStringLiteral("regions"))->dataset().isActive()) << "a hidden section still runs";

    sysset->Rights[32] = true;
    QueryWindow with(d);
    EXPECT_FALSE(with.section(QStringLiteral("regions"))->isHidden());
}

TEST_F(QuerySectionsTest, AFilterMarkedSoRunsTheQueryWhenTheUserChangesIt)
{
    QueryWindowDescription d;
    d.filters = {QueryFilter::radio(QStringLiteral("kind"), QStringLiteral("房台"),
                                    {{QStringLiteral("全场"), QString()}, {QStringLiteral("KTV"), QStringLiteral("A01")}})
                     .runningQueryOnChange(),
                 QueryFilter::radio(QStringLiteral("order"), QStringLiteral("排序"),
                                    {{QStringLiteral("升序"), QString()}, {QStringLiteral("降序"), QStringLiteral("1")}})};
    int queries = 0;
    d.statement = [&queries](const QueryFilterValues &values, const QueryContext &) {
        ++queries;
        const QString room = values.code(QStringLiteral("kind"));
        return QStringLiteral("Select MT_ID From His_Master") + (room.isEmpty() ? QString() : QStringLiteral(" Where R_No=") + db::sqlQuote(room));
    };
    QueryWindow window(d);
    window.filterBar()->setIndex(QStringLiteral("order"), 1);
    EXPECT_EQ(queries, 0) << "a filter not marked waits for the query button";
    window.filterBar()->setIndex(QStringLiteral("kind"), 1);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(window.dataset().recordCount(), 1);
}

TEST_F(QuerySectionsTest, OpeningStepsRunOnceWhetherACallerOrTheFirstShowRunsThem)
{
    QueryWindowDescription d;
    QStringList steps;
    d.openingSteps = {[&steps](QueryWindow &) { steps << QStringLiteral("RefreshCharts"); },
                      [&steps](QueryWindow &) { steps << QStringLiteral("QuerySales"); }};
    {
        QueryWindow window(d);
        EXPECT_TRUE(steps.isEmpty()) << "not before the caller's preparation";
        window.openSteps();
        window.show();
        EXPECT_EQ(steps, (QStringList{"RefreshCharts", "QuerySales"}));
    }
    steps.clear();
    QueryWindow shown(d);
    shown.show();
    shown.hide();
    shown.show();
    EXPECT_EQ(steps, (QStringList{"RefreshCharts", "QuerySales"}));
}

TEST_F(QuerySectionsTest, AButtonWithoutItsRightIsDisabledAndARowActionWithoutARowSaysSo)
{
    QueryWindowDescription d;
    d.statement = [](const QueryFilterValues &, const QueryContext &) { return QStringLiteral("Select MT_ID From His_Master Where 1=0"); };
    d.columns = QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号"))});
    int added = 0;
    QueryAction add;
    add.caption = QStringLiteral("&添加(&A)");
    add.right = 85;
    add.needsRow = false;
    add.disabledWithoutRight = true;
    add.run = [&added](QueryWindow &) { ++added; };
    QueryAction open;
    open.caption = QStringLiteral("&F.明细");
    open.noRowMessage = QStringLiteral("请先选择一条记录");
    open.run = [](QueryWindow &) { FAIL() << "no row to act on"; };
    d.actions = {add, open};

    {
        QueryWindow window(d);
        EXPECT_FALSE(window.button(add.caption)->isEnabled());
        ASSERT_TRUE(window.runQuery());
        EXPECT_FALSE(window.button(add.caption)->isEnabled()) << "a query does not enable it";
        MessageRecorder messages;
        window.button(open.caption)->click();
        EXPECT_EQ(messages.texts(), QStringList{"请先选择一条记录"});
    }
    sysset->Rights[85] = true;
    QueryWindow window(d);
    ASSERT_TRUE(window.button(add.caption)->isEnabled());
    window.button(add.caption)->click();
    EXPECT_EQ(added, 1) << "an action that needs no row runs without one";
}

TEST(ChartPagesTest, PagesStopAtBothEndsAndAPointAnswersItsRowOfTheWholeResult)
{
    struct Case
    {
        int points, perPage, pages, lastPageCount;
    };
    for (const Case &c : {Case{5, 2, 3, 1}, Case{4, 2, 2, 2}, Case{5, 0, 1, 5}, Case{0, 3, 1, 0}}) {
        ChartPages pages;
        pages.setPointsPerPage(c.perPage);
        pages.reset(c.points);
        EXPECT_EQ(pages.pageCount(), c.pages) << c.points << '/' << c.perPage;
        EXPECT_FALSE(pages.previous()) << "stops at the first page";
        while (pages.next()) {
        }
        EXPECT_EQ(pages.currentPage(), c.pages - 1);
        EXPECT_EQ(pages.count(), c.lastPageCount);
        EXPECT_EQ(pages.rowOf(c.lastPageCount), -1) << "outside the page";
    }
    ChartPages pages;
    pages.setPointsPerPage(2);
    pages.reset(5);
    pages.next();
    EXPECT_EQ(pages.rowOf(1), 3);
}

TEST(ChartPagesTest, PagesOfTheirOwnLengthsKeepTheFirstRowOnShow)
{
    // Pages fitted to their labels: rows 0-4, 5-6 and 7-11.
    ChartPages pages;
    pages.setPointsPerPage(4);
    pages.reset(12);
    pages.next();
    ASSERT_EQ(pages.first(), 4);
    pages.setPageStarts({0, 5, 7});
    EXPECT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(pages.currentPage(), 0) << "row 4, first on show, is on the first page";
    EXPECT_EQ(pages.count(), 5);
    EXPECT_TRUE(pages.next());
    EXPECT_EQ(pages.first(), 5);
    EXPECT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.rowOf(1), 6);
    EXPECT_EQ(pages.rowOf(2), -1);
    EXPECT_TRUE(pages.next());
    EXPECT_EQ(pages.count(), 5);
    EXPECT_FALSE(pages.next()) << "stops at the last page";
    pages.setPageStarts({});
    EXPECT_EQ(pages.first(), 4) << "back to pages of 4, the page of row 7";
    pages.reset(3);
    EXPECT_TRUE(pages.pageStarts().isEmpty()) << "a new result starts with pages of the points per page";
}

TEST_F(QuerySectionsTest, APagedChartStepsThroughItsPagesAndAClickOnPageTwoOpensTheRightRow)
{
    QueryWindowDescription d;
    QuerySection chart = ranking(3);
    QStringList opened;
    chart.pointClick.run = [&opened](QueryWindow &w) {
        opened << w.section(QStringLiteral("ranking"))->dataset().fieldByName(QStringLiteral("MT_ID")).asString();
    };
    QuerySection pie = QuerySection::chartSection(
        QStringLiteral("shares"), statement(QStringLiteral("shares"), QStringLiteral("Select R_No, MT_FoodMoney From His_Master Where MT_FoodMoney>=75 Order By R_No")),
        QueryChart{QueryChart::Kind::Pie, QStringLiteral("占比"), QStringLiteral("R_No"), {QStringLiteral("MT_FoodMoney")}, {}, true, 0});
    d.sections = {chart, pie};
    addBill(QStringLiteral("B5"), QStringLiteral("A05"), 10);
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    QuerySectionView *view = window.section(QStringLiteral("ranking"));
    QueryChartView *bars = view->chart();
    EXPECT_EQ(bars->categories(), (QStringList{"A02", "A01", "A04"}));
    EXPECT_EQ(bars->pointLabels(), (QStringList{"250", "100", "75"}));

    view->previousPageButton()->click();
    EXPECT_EQ(bars->pages().currentPage(), 0) << "stops at the first page";
    view->nextPageButton()->click();
    view->nextPageButton()->click();
    EXPECT_EQ(bars->categories(), (QStringList{"A03", "A05"}));
    EXPECT_FALSE(bars->nextPage()) << "stops at the last page";

    bars->clickPoint(1); // the second bar of page two: the fifth row
    EXPECT_EQ(opened, QStringList{"B5"});

    EXPECT_EQ(window.section(QStringLiteral("shares"))->chart()->pointLabels(),
              (QStringList{"A01 23.5%", "A02 58.8%", "A04 17.6%"}));

    // A new result starts at the first page again.
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(bars->pages().currentPage(), 0);
}

TEST_F(QuerySectionsTest, ABandedSectionLaysOutAnEmptyResultWholeAndARebuildKeepsNothingOld)
{
    QueryWindowDescription d;
    QString sql = QStringLiteral("Select MT_ID, MT_ID A_a_N, R_No N_b_N, MT_FoodMoney A_c_Y From His_Master Where 1=0");
    QuerySection banded = QuerySection::grid(QStringLiteral("banded"), {}, [&sql](const QueryStepInput &) { return sql; },
                                             QueryColumns::fromAliases(BandRules::LastBand, [](const QString &) { return 70; }));
    d.sections = {banded};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    BandedResultGrid *grid = window.section(QStringLiteral("banded"))->grid();
    QStringList layout;
    for (const BandedColumn &column : grid->layout().columns)
        layout << grid->layout().bands[column.band].caption + u'/' + column.caption;
    EXPECT_EQ(layout, (QStringList{"A/a", "/b", "/c"})) << "a band name that comes back goes into the band created last";
    EXPECT_EQ(grid->footerValues()->text(2), QStringLiteral("0"));

    sql = QStringLiteral("Select R_No N_x_N From His_Master");
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(grid->layout().bands.size(), 1);
    EXPECT_EQ(grid->columns().size(), 1);
    EXPECT_FALSE(grid->footerValues()->hasCells());
}

TEST(DeclaredBandsTest, ABarInACaptionNamesItsBandAndFrozenColumnsCloseTheirOwnBands)
{
    const QList<GridColumn> declared{GridColumn(QStringLiteral("A"), QStringLiteral("单号")),
                                     GridColumn(QStringLiteral("B"), QStringLiteral("酒水|数量")),
                                     GridColumn(QStringLiteral("C"), QStringLiteral("酒水|金额")),
                                     GridColumn(QStringLiteral("D"), QStringLiteral("合计"))};
    const auto describe = [](const DeclaredBands &out) {
        QStringList parts;
        for (const GridBand &band : out.bands) {
            QStringList captions;
            for (int c = band.firstColumn; c < band.firstColumn + band.columnCount; ++c)
                captions << out.columns[c].caption;
            parts << band.caption + (band.fixed ? QStringLiteral("*") : QString()) + u'(' + captions.join(u' ') + u')';
        }
        return parts.join(u' ');
    };
    struct Case
    {
        bool bars;
        int frozen;
        const char *bands;
    };
    for (const Case &c : {Case{true, 0, "(单号) 酒水(数量 金额) (合计)"}, Case{true, 2, "*(单号) 酒水*(数量) 酒水(金额) (合计)"},
                          Case{false, 0, ""}, Case{false, 1, "*(单号) (数量 金额 合计)"}}) {
        QList<GridColumn> columns = declared;
        if (!c.bars) {
            columns[1].caption = QStringLiteral("数量");
            columns[2].caption = QStringLiteral("金额");
        }
        const DeclaredBands out = DeclaredBands::of(columns, c.frozen);
        EXPECT_EQ(describe(out), QString::fromUtf8(c.bands)) << c.bars << c.frozen;
        EXPECT_EQ(out.columns[2].caption, QStringLiteral("金额"));
    }
}

TEST(DeclaredBandsTest, AnUpperPartOpensAnUpperBandOverWholeBandsSplitAtItsEdgesAndTheFrozenEdge)
{
    const auto describe = [](const DeclaredBands &out, const QList<GridBand> &bands) {
        QStringList parts;
        for (const GridBand &band : bands) {
            QStringList captions;
            for (int c = band.firstColumn; c < band.firstColumn + band.columnCount; ++c)
                captions << out.columns[c].caption;
            parts << band.caption + (band.fixed ? QStringLiteral("*") : QString()) + u'(' + captions.join(u' ') + u')';
        }
        return parts.join(u' ');
    };
    struct Case
    {
        QStringList captions;
        int frozen;
        const char *upper;
        const char *bands;
    };
    const QList<Case> cases{
        // Two bands under one upper band; a column without an upper part under a captionless one.
        {{"单号", "订房|首单|台数", "订房|首单|金额", "订房|续单|台数", "合计|金额"}, 0,
         "(单号) 订房(台数 金额 台数) (金额)", "(单号) 首单(台数 金额) 续单(台数) 合计(金额)"},
        // One band name under two upper bands is two bands.
        {{"本周|营业|额", "上周|营业|额"}, 0, "本周(额) 上周(额)", "营业(额) 营业(额)"},
        // The frozen edge splits the upper band and its band.
        {{"订房|首单|台数", "订房|首单|金额", "订房|续单|台数"}, 1, "订房*(台数) 订房(金额 台数)", "首单*(台数) 首单(金额) 续单(台数)"},
        // Without upper parts there are no upper bands, as before.
        {{"单号", "酒水|数量", "酒水|金额"}, 0, "", "(单号) 酒水(数量 金额)"},
    };
    for (const Case &c : cases) {
        QList<GridColumn> columns;
        for (const QString &caption : c.captions)
            columns << GridColumn(QStringLiteral("F%1").arg(columns.size()), caption);
        const DeclaredBands out = DeclaredBands::of(columns, c.frozen);
        EXPECT_EQ(describe(out, out.upperBands), QString::fromUtf8(c.upper)) << c.captions.join(u',').toStdString();
        EXPECT_EQ(describe(out, out.bands), QString::fromUtf8(c.bands)) << c.captions.join(u',').toStdString();
    }
}

TEST_F(QuerySectionsTest, ThePrintButtonOpensAMenuToPrintOrExport)
{
    QueryWindowDescription d;
    d.printCaption = QStringLiteral("&P.打印");
    d.printMenu = true;
    d.sections = {bills()};
    QueryWindow window(d);
    window.show();
    window.button(d.printCaption)->click();
    QMenu *menu = window.printMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"打印(&P)", "导出为Excel文档(&E)"}));
    menu->hide();
}

TEST_F(QuerySectionsTest, CheckNumberAndHourBoxesAndAFilterThatHidesRowsAfterTheQuery)
{
    QueryWindowDescription d;
    d.filters = {QueryFilter::check(QStringLiteral("big"), QStringLiteral("只看大单")),
                 QueryFilter::number(QStringLiteral("days"), QStringLiteral("天数:"), 1, 31, 7),
                 QueryFilter::numberRange(QStringLiteral("hours"), QStringLiteral("时段:"), QStringLiteral("至"), 0, 23, 0, 20, 23)};
    int queries = 0;
    d.statement = [&queries](const QueryFilterValues &, const QueryContext &) {
        ++queries;
        return QStringLiteral("Select MT_ID, MT_FoodMoney From His_Master Order By MT_ID");
    };
    d.rowFilter = [](const db::Dataset &row, const QueryFilterValues &values) {
        return values.index(QStringLiteral("big")) == 0 || row.fieldByName(QStringLiteral("MT_FoodMoney")).asFloat() >= 100;
    };
    QueryWindow window(d);
    QueryFilterBar *bar = window.filterBar();
    const QueryFilterValues start = bar->values();
    EXPECT_EQ(start.index(QStringLiteral("big")), 0);
    EXPECT_EQ(start.index(QStringLiteral("days")), 7);
    EXPECT_EQ(start.value(QStringLiteral("hours")).low, 20);
    EXPECT_EQ(start.value(QStringLiteral("hours")).high, 23);
    bar->highBox(QStringLiteral("hours"))->stepUp();
    EXPECT_EQ(bar->values().value(QStringLiteral("hours")).high, 23) << "an hour box does not wrap past midnight";

    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(window.dataset(), QStringLiteral("MT_ID")), (QStringList{"B1", "B2", "B3", "B4"}));
    bar->checkBox(QStringLiteral("big"))->click();
    EXPECT_EQ(queries, 1) << "a filter not marked to query waits for the button";
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(window.dataset(), QStringLiteral("MT_ID")), (QStringList{"B1", "B2"}));
}

TEST_F(QuerySectionsTest, SeveralDetailsFollowOneMasterRowEachByItsOwnFailureRule)
{
    QueryWindowDescription d;
    QuerySection prices = lines();
    prices.name = QStringLiteral("prices");
    prices.failure = QuerySection::Failure::Quiet;
    prices.statement = [this](const QueryStepInput &input) {
        return broken == QStringLiteral("prices")
                   ? QStringLiteral("Select * From NoSuchTable")
                   : QStringLiteral("Select F_Price From His_Folio Where MT_ID=%1 Order By F_Price")
                         .arg(db::sqlQuote(input.row->fieldByName(QStringLiteral("MT_ID")).asString()));
    };
    d.sections = {bills(), lines(), prices};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(column(window.section(QStringLiteral("lines"))->dataset(), QStringLiteral("F_FoodName")), (QStringList{"啤酒", "果盘"}));
    EXPECT_EQ(column(window.section(QStringLiteral("prices"))->dataset(), QStringLiteral("F_Price")), (QStringList{"40", "60"}));

    broken = QStringLiteral("prices");
    MessageRecorder messages;
    window.section(QStringLiteral("bills"))->dataset().setCurrentIndex(1);
    EXPECT_EQ(column(window.section(QStringLiteral("lines"))->dataset(), QStringLiteral("F_FoodName")), QStringList{"红酒"});
    EXPECT_FALSE(window.section(QStringLiteral("prices"))->dataset().isActive());
    EXPECT_TRUE(messages.texts().isEmpty()) << "the quiet detail fails without a word";
}

TEST_F(QuerySectionsTest, TabsSeriesFoundAtRunTimeAndAStepThatStopsOnAZeroCount)
{
    QueryWindowDescription d;
    QuerySection weekly = QuerySection::chartSection(
        QStringLiteral("weekly"),
        statement(QStringLiteral("weekly"),
                  QStringLiteral("Select MT_ID, R_No, MT_FoodMoney 本周_营业额_Y, MT_FoodMoney*2 上周_营业额_Y From His_Master Order By MT_ID")),
        QueryChart{QueryChart::Kind::Line, QStringLiteral("营业额"), QStringLiteral("R_No"), {}, {}, false, 0,
                   [](const QStringList &fields) { return fields.filter(QStringLiteral("_Y")); }});
    weekly.title = QStringLiteral("周对比");
    weekly.place = QuerySection::Place::Tab;
    int threshold = 0;
    QuerySection cards = QuerySection::grid(QStringLiteral("cards"), QStringLiteral("卡数"), [&threshold](const QueryStepInput &) {
        return QStringLiteral("Select Count(*) Cards From His_Master Where MT_FoodMoney>%1").arg(threshold);
    }, QueryColumns::fromDeclared({GridColumn(QStringLiteral("Cards"), QStringLiteral("卡数"))}));
    cards.stopsWhenZero = QStringLiteral("Cards");
    cards.place = QuerySection::Place::Tab;
    d.sections = {weekly, cards, bills()};
    QueryWindow window(d);
    auto *tabs = window.section(QStringLiteral("weekly"))->parentWidget()->parentWidget();
    ASSERT_TRUE(qobject_cast<QTabWidget *>(tabs));
    EXPECT_EQ(static_cast<QTabWidget *>(tabs)->tabText(1), QStringLiteral("卡数"));

    ASSERT_TRUE(window.runQuery());
    QueryChartView *chart = window.section(QStringLiteral("weekly"))->chart();
    EXPECT_EQ(chart->values(0), (QList<double>{100, 250, 40, 75}));
    EXPECT_EQ(chart->values(1), (QList<double>{200, 500, 80, 150}));
    EXPECT_EQ(chart->chart()->series().size(), 2);
    EXPECT_EQ(chart->chart()->series().at(1)->name(), QStringLiteral("营业额"));

    threshold = 1000;
    exec(QStringLiteral("Delete From His_Master Where MT_ID='B1'"));
    MessageRecorder messages;
    EXPECT_FALSE(window.runQuery());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(window.section(QStringLiteral("cards"))->dataset().isActive()) << "its grid is closed";
    EXPECT_EQ(window.section(QStringLiteral("bills"))->dataset().recordCount(), 4) << "the steps after it did not run";
}

TEST_F(QuerySectionsTest, AGroupedGridSumsEachGroupAndAllAndTellsWhichLevelWasClicked)
{
    exec(QStringLiteral("Update His_Master Set MT_State='I' Where MT_ID In ('B2','B4')"));
    QueryWindowDescription d;
    QuerySection grouped = QuerySection::grid(
        QStringLiteral("states"), QStringLiteral("按状态"),
        statement(QStringLiteral("states"), QStringLiteral("Select MT_State, MT_ID, MT_FoodMoney From His_Master Order By MT_State, MT_ID")),
        QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号")),
                                    GridColumn(QStringLiteral("MT_FoodMoney"), QStringLiteral("消费")).withSum(QStringLiteral("0"))}));
    grouped.groupFields = {QStringLiteral("MT_State")};
    grouped.groupCaptions = {QStringLiteral("状态")};
    QList<QPair<int, int>> clicks;
    grouped.groupClicked = [&clicks](QueryWindow &, int level, int row) { clicks << qMakePair(level, row); };
    d.sections = {grouped};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    GroupedGrid *grid = window.section(QStringLiteral("states"))->groupedGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->columnCount(), 2) << "the group field is no column";
    QStringList lines;
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = grid->topLevelItem(i);
        lines << group->text(0) + u'=' + group->text(1);
        EXPECT_TRUE(group->childCount() == 0 || group->isExpanded());
        for (int c = 0; c < group->childCount(); ++c)
            lines << QStringLiteral("  ") + group->child(c)->text(0) + u'=' + group->child(c)->text(1);
    }
    EXPECT_EQ(lines, (QStringList{"状态: I=325", "  B2=250", "  B4=75", "状态: O=140", "  B1=100", "  B3=40", "合计=465"}));

    emit grid->itemClicked(grid->topLevelItem(1), 0);
    emit grid->itemClicked(grid->topLevelItem(1)->child(1), 0);
    emit grid->itemClicked(grid->topLevelItem(2), 0);
    EXPECT_EQ(clicks, (QList<QPair<int, int>>{{0, -1}, {1, 3}, {-1, -1}}));
}

TEST_F(QuerySectionsTest, AGroupedGridShowsAHeadingWithoutCaptionAndItsColumnsFormats)
{
    QueryWindowDescription d;
    QuerySection grouped = QuerySection::grid(
        QStringLiteral("bills"), {},
        statement(QStringLiteral("bills"), QStringLiteral("Select N'A组(合计:'+Convert(varchar(20),Convert(money,465))+')' Heading, MT_ID, "
                                                          "MT_Date, MT_FoodMoney/3 Third From His_Master Where MT_ID='B1'")),
        QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号")),
                                    GridColumn(QStringLiteral("MT_Date"), QStringLiteral("日期"), QStringLiteral("yyyy-MM-dd")),
                                    GridColumn(QStringLiteral("Third"), QStringLiteral("三分之一"), QStringLiteral("0.00"))}));
    grouped.groupFields = {QStringLiteral("Heading")};
    grouped.groupCaptions = {QString()};
    d.sections = {grouped};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    GroupedGrid *grid = window.section(QStringLiteral("bills"))->groupedGrid();
    ASSERT_TRUE(grid && grid->topLevelItemCount() > 0);
    QTreeWidgetItem *group = grid->topLevelItem(0);
    EXPECT_EQ(group->text(0), QStringLiteral("A组(合计:465.00)")) << "the value alone, no \": \"";
    ASSERT_EQ(group->childCount(), 1);
    EXPECT_EQ(group->child(0)->text(1), QStringLiteral("2026-03-08"));
    EXPECT_EQ(group->child(0)->text(2), QStringLiteral("33.33"));
}

TEST_F(QuerySectionsTest, OneBarPerFieldInFixedColoursTickBoxesForSeriesAndAnEditableList)
{
    QueryWindowDescription d;
    d.filters = {QueryFilter::editableList(QStringLiteral("item"), QStringLiteral("项目:"),
                                           {{QStringLiteral("啤酒"), QStringLiteral("01")}, {QStringLiteral("红酒"), QStringLiteral("02")}})};
    QuerySection day = QuerySection::chartSection(
        QStringLiteral("day"), {},
        QueryChart{QueryChart::Kind::RowBars, QStringLiteral("毛利"), {}, {QStringLiteral("Free"), QStringLiteral("Paid")},
                   {QStringLiteral("赠送额"), QStringLiteral("营业收入")}, true, 0, {}, {Qt::yellow, Qt::red}});
    day.follows = QStringLiteral("bills");
    day.statement = [](const QueryStepInput &input) {
        return QStringLiteral("Select 12.5 Free, %1 Paid").arg(input.row->fieldByName(QStringLiteral("MT_FoodMoney")).asFloat());
    };
    QuerySection trend = QuerySection::chartSection(
        QStringLiteral("trend"), statement(QStringLiteral("trend"), QStringLiteral("Select R_No, MT_FoodMoney A, MT_FoodMoney*2 B From His_Master Order By R_No")),
        QueryChart{QueryChart::Kind::Line, QStringLiteral("营业额"), QStringLiteral("R_No"), {QStringLiteral("A"), QStringLiteral("B")},
                   {QStringLiteral("本周_消费额"), QStringLiteral("上周_消费额")}, false, 0, {}, {}, true});
    d.sections = {bills(), day, trend};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());

    QueryChartView *bars = window.section(QStringLiteral("day"))->chart();
    ASSERT_EQ(bars->chart()->series().size(), 1);
    const auto *series = static_cast<const QBarSeries *>(bars->chart()->series().first());
    ASSERT_EQ(series->count(), 2);
    EXPECT_EQ(series->barSets().at(0)->label(), QStringLiteral("赠送额"));
    EXPECT_EQ(series->barSets().at(0)->at(0), 12) << "taken whole, halves to even";
    EXPECT_EQ(series->barSets().at(0)->color(), QColor(Qt::yellow));
    EXPECT_EQ(series->barSets().at(1)->at(0), 100) << "the followed row: B1";

    QuerySectionView *view = window.section(QStringLiteral("trend"));
    ASSERT_EQ(view->seriesTicks().size(), 2);
    EXPECT_EQ(view->seriesTicks().at(1)->text(), QStringLiteral("上周_消费额"));
    view->seriesTicks().at(0)->click();
    EXPECT_EQ(view->chart()->chart()->series().size(), 1);
    view->tickNoneButton()->click();
    EXPECT_TRUE(view->chart()->chart()->series().isEmpty());
    EXPECT_EQ(view->chart()->chart()->title(), QStringLiteral("营业额"));
    view->tickAllButton()->click();
    EXPECT_EQ(view->chart()->chart()->series().size(), 2);

    QComboBox *item = window.filterBar()->listBox(QStringLiteral("item"));
    item->setEditText(QStringLiteral("红酒"));
    EXPECT_EQ(window.filterValues().code(QStringLiteral("item")), QStringLiteral("02"));
    item->setEditText(QStringLiteral("果盘"));
    const FilterValue typed = window.filterValues().value(QStringLiteral("item"));
    EXPECT_EQ(typed.index, -1);
    EXPECT_EQ(typed.text, QStringLiteral("果盘"));
    EXPECT_TRUE(typed.code.isEmpty());
}

TEST_F(QuerySectionsTest, GroupsNestInTheOrderTheirFirstRowComesWithSumsPerLevel)
{
    exec(QStringLiteral("Update His_Master Set MT_State='I' Where MT_ID In ('B2','B4')"));
    addBill(QStringLiteral("B5"), QStringLiteral("A01"), 5);
    db::Dataset rows(&sysset->acOkSys);
    rows.open(QStringLiteral("Select MT_State, R_No, MT_FoodMoney From His_Master Order By MT_ID"));
    const GroupedRows grouped = GroupedRows::of(rows, {QStringLiteral("MT_State"), QStringLiteral("R_No")}, {QStringLiteral("MT_FoodMoney")});
    QStringList lines;
    for (const RowGroup &outer : grouped.groups()) {
        lines << outer.value + u'=' + QString::number(outer.sums.at(0));
        for (const RowGroup &inner : outer.groups)
            lines << QStringLiteral("  ") + inner.value + u'=' + QString::number(inner.sums.at(0)) + u'/' + QString::number(inner.rows.size());
    }
    EXPECT_EQ(lines, (QStringList{"O=145", "  A01=105/2", "  A03=40/1", "I=325", "  A02=250/1", "  A04=75/1"}));
    EXPECT_EQ(grouped.grandSums(), QList<double>{470});
}

TEST_F(QuerySectionsTest, ChartsMadeAtRunTimeAreMadeAnewAtEveryQueryOnePerSeriesTheRowsCallFor)
{
    // The first query has a non-revenue way besides the revenue of each week, the second none.
    QString sql = QStringLiteral("Select R_No N_房台_N, MT_FoodMoney 本周_营业额_Y, MT_FoodMoney/2 本周_挂账_Y, "
                                 "MT_FoodMoney*2 上周_营业额_Y From His_Master Order By MT_ID");
    QueryWindowDescription d;
    QuerySection pies = QuerySection::chartSet(
        QStringLiteral("pies"), QStringLiteral("比例"), [&sql](const QueryStepInput &) { return sql; },
        QuerySection::chartPerSeries(QueryChart{QueryChart::Kind::Pie, {}, QStringLiteral("N_房台_N"), {}, {}, true, 0},
                                     [](const QStringList &fields) { return fields.filter(QStringLiteral("_Y")); },
                                     [](const QString &field) { return field.section(QLatin1Char('_'), 0, 1); }));
    d.sections = {pies};
    QueryWindow window(d);
    QuerySectionView *view = window.section(QStringLiteral("pies"));

    ASSERT_TRUE(window.runQuery());
    QStringList titles;
    for (QueryChartView *chart : view->charts())
        titles << chart->chart()->title();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("本周_营业额"), QStringLiteral("本周_挂账"), QStringLiteral("上周_营业额")}));
    EXPECT_EQ(view->charts().at(1)->values(0), (QList<double>{50, 125, 20, 37.5}));
    EXPECT_EQ(view->charts().at(2)->categories(), (QStringList{QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03"),
                                                                QStringLiteral("A04")}));
    EXPECT_EQ(view->chartBox()->widget()->findChildren<QueryChartView *>().size(), 3);
    QLayout *column = view->chartBox()->widget()->layout();
    EXPECT_LT(column->indexOf(view->charts().at(0)), column->indexOf(view->charts().at(1))) << "one under another";
    EXPECT_TRUE(qobject_cast<QVBoxLayout *>(column));

    sql = QStringLiteral("Select R_No N_房台_N, MT_FoodMoney 本周_营业额_Y From His_Master Where MT_ID<>'B4' Order By MT_ID");
    ASSERT_TRUE(window.runQuery());
    ASSERT_EQ(view->charts().size(), 1);
    EXPECT_EQ(view->chartBox()->widget()->findChildren<QueryChartView *>().size(), 1) << "nothing of the old charts stays";
    EXPECT_EQ(view->charts().at(0)->chart()->title(), QStringLiteral("本周_营业额"));
    EXPECT_EQ(view->charts().at(0)->values(0), (QList<double>{100, 250, 40}));
    EXPECT_EQ(view->charts().at(0)->chart()->series().size(), 1);

    sql = QStringLiteral("Select * From NoSuchTable");
    MessageRecorder messages;
    EXPECT_FALSE(window.runQuery());
    EXPECT_TRUE(view->charts().isEmpty());
    EXPECT_TRUE(view->chartBox()->widget()->findChildren<QueryChartView *>().isEmpty()) << "a failed query leaves no charts";
}

TEST_F(QuerySectionsTest, TheWindowsOwnGridAndAGridSectionDrawTheUpperBandsOfTheirDeclaredColumns)
{
    const QueryColumns columns = QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号")),
                                                             GridColumn(QStringLiteral("R_No"), QStringLiteral("订房|首单|房台")),
                                                             GridColumn(QStringLiteral("MT_FoodMoney"), QStringLiteral("订房|续单|消费"))});
    QueryWindowDescription d;
    d.statement = [](const QueryFilterValues &, const QueryContext &) {
        return QStringLiteral("Select MT_ID, R_No, MT_FoodMoney From His_Master");
    };
    d.columns = columns;
    d.sections = {QuerySection::grid(QStringLiteral("copy"), {}, statement(QStringLiteral("copy"),
                                                                           QStringLiteral("Select MT_ID, R_No, MT_FoodMoney From His_Master")),
                                     columns)};
    QueryWindow window(d);
    ASSERT_TRUE(window.runQuery());
    for (BandedResultGrid *grid : {window.grid(), window.section(QStringLiteral("copy"))->grid()}) {
        ASSERT_EQ(grid->upperBands().size(), 2);
        EXPECT_EQ(grid->upperBands()[1].caption, QStringLiteral("订房"));
        EXPECT_EQ(grid->upperBands()[1].columnCount, 2);
        EXPECT_EQ(grid->bands().size(), 3);
        EXPECT_FALSE(grid->upperBandRow()->isHidden());
    }

    broken = QStringLiteral("copy");
    MessageRecorder messages;
    EXPECT_FALSE(window.runQuery());
    EXPECT_TRUE(window.section(QStringLiteral("copy"))->grid()->upperBands().isEmpty()) << "a failed step keeps no upper row";
    EXPECT_TRUE(window.section(QStringLiteral("copy"))->grid()->upperBandRow()->isHidden());
}

TEST_F(QuerySectionsTest, AGridSectionsDoubleClickActsOnThatRowAndSectionsCanShareARow)
{
    QueryWindowDescription d;
    QuerySection list = bills();
    QStringList opened;
    list.doubleClick.right = 62;
    list.doubleClick.run = [&opened](QueryWindow &w) {
        opened << w.section(QStringLiteral("bills"))->dataset().fieldByName(QStringLiteral("MT_ID")).asString();
    };
    QuerySection chart = ranking();
    chart.chart.pageButtons = true; // shown without a page size: one page
    chart.place = QuerySection::Place::Above;
    chart.nextTo = QStringLiteral("totals");
    QuerySection sums = totals();
    sums.place = QuerySection::Place::Above;
    d.sections = {sums, chart, list};
    QueryWindow window(d);
    BandedResultGrid *grid = window.section(QStringLiteral("bills"))->grid();
    grid->rowDoubleClicked(0); // before any query: no rows, nothing runs
    ASSERT_TRUE(window.runQuery());
    grid->rowDoubleClicked(2);
    EXPECT_TRUE(opened.isEmpty()) << "without the right nothing runs";

    sysset->Rights[62] = true;
    grid->rowDoubleClicked(2);
    grid->rowDoubleClicked(9); // no such row
    EXPECT_EQ(opened, QStringList{"B3"});
    EXPECT_EQ(window.section(QStringLiteral("bills"))->dataset().currentIndex(), 2);

    // The chart stands at the right of the totals, the two in one row above the list.
    auto *row = qobject_cast<QSplitter *>(window.section(QStringLiteral("ranking"))->parentWidget());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->orientation(), Qt::Horizontal);
    EXPECT_EQ(row->indexOf(window.section(QStringLiteral("totals"))), 0);
    EXPECT_EQ(row->indexOf(window.section(QStringLiteral("ranking"))), 1);
    QuerySectionView *bars = window.section(QStringLiteral("ranking"));
    ASSERT_NE(bars->nextPageButton(), nullptr);
    bars->nextPageButton()->click();
    EXPECT_EQ(bars->chart()->categories().size(), 4) << "every point on the one page";
}
