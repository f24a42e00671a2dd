#include "controls/BandedResultGrid.h"
#include "controls/BillTables.h"
#include "controls/GridEmptyText.h"
#include "controls/GridFooterValues.h"
#include "controls/MaskDate.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QueryFilterTree.h"
#include "controls/QueryPanelView.h"
#include "controls/QuerySql.h"
#include "controls/QueryWindow.h"
#include "core/TSysset.h"
#include "db/DatasetModel.h"
#include "db/SqlQuote.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"

#include <QButtonGroup>
#include <QToolButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

using namespace controls;

const char kBusinessDate[] = "2026-03-09";

// The example of a thin query window: a bill list by date range, state, department, room and
// check-in time, its columns laid out from the statement's aliases, with a row action that
// needs right 62.
QueryWindowDescription billList(QList<QString> *opened)
{
    QueryWindowDescription d;
    d.title = QStringLiteral("账单查询");
    d.filters = {
        QueryFilter::dateRange(QStringLiteral("dates"), QStringLiteral("日期始:"), QStringLiteral("日期止:"),
                               QueryFilter::businessDatePlus(-1), QueryFilter::businessDatePlus(-1)),
        QueryFilter::radio(QStringLiteral("state"), QStringLiteral("房台状态"),
                           {{QStringLiteral("消费房台"), QStringLiteral("O")}, {QStringLiteral("取消的房台"), QStringLiteral("C")}}),
        QueryFilter::departmentList(QStringLiteral("department"), QStringLiteral("订房部门:")),
        QueryFilter::fixedList(QStringLiteral("region"), QStringLiteral("房台区域:"), {{QStringLiteral("<全部区域>"), QString()}},
                               QStringLiteral("select RR_Name, RR_ID from RoomRegion")),
        QueryFilter::text(QStringLiteral("room"), QStringLiteral("房台号:")),
        QueryFilter::timeWindow(QStringLiteral("checkIn"), QStringLiteral("开台时间始:"), QStringLiteral("开台时间止:")),
    };
    d.statement = [](const QueryFilterValues &v, const QueryContext &context) {
        const BillTables tables = BillTables::forRange(v.begin(QStringLiteral("dates")), v.end(QStringLiteral("dates")), context.businessDate);
        const TimeWindow checkIn = v.timeWindow(QStringLiteral("checkIn"), QStringLiteral("开台时间不正确"));
        QString sql = QStringLiteral("Select MT.MT_ID, MT.MT_Date As [基本信息_日期_N], MT.MT_ID As [基本信息_单号_N],"
                                     " MT.R_No As [基本信息_房台号_N], MT.MT_FoodMoney As [N_消费_Y] From ")
                    + tables.master() + QStringLiteral(" MT Where (MT.MT_State=") + db::sqlQuote(v.code(QStringLiteral("state")))
                    + QStringLiteral(") And (MT.MT_Date>=") + db::sqlDate(v.begin(QStringLiteral("dates")))
                    + QStringLiteral(") And (MT.MT_Date<=") + db::sqlDate(v.end(QStringLiteral("dates"))) + u')';
        if (!v.text(QStringLiteral("room")).isEmpty())
            sql += QStringLiteral(" And (MT.R_No like ") + sqlLikeContains(v.text(QStringLiteral("room"))) + u')';
        sql += QStringLiteral(" And ") + checkIn.sqlCondition(QStringLiteral("CONVERT(varchar(100), MT.MT_CheckInDateTime, 24)"));
        return sql + QStringLiteral(" Order By MT.R_No");
    };
    d.columns = QueryColumns::fromAliases(BandRules::Reopening, [](const QString &caption) {
        return caption == QStringLiteral("单号") ? 70 : 50;
    });
    d.keyField = QStringLiteral("基本信息_单号_N");
    d.emptyText = QStringLiteral("无消费记录");
    d.elapsedFormat = QStringLiteral("耗时：%0.2fs");
    QueryAction detail;
    detail.caption = QStringLiteral("&F.帐务明细");
    detail.right = 62;
    detail.run = [opened](QueryWindow &window) { *opened << window.currentValue(QStringLiteral("MT_ID")).toString(); };
    d.actions = {detail};
    d.doubleClick = detail;
    d.chart = QueryChart{QueryChart::Kind::Bar, QStringLiteral("房台消费排行"), QStringLiteral("基本信息_房台号_N"),
                         {QStringLiteral("N_消费_Y")}, {QStringLiteral("消费金额")}};
    return d;
}

class QueryWindowTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
        sysset->Rights[62] = true;
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '%1')").arg(QLatin1String(kBusinessDate)));
        exec(QStringLiteral("Insert Into RS_BuMen (BM_No, BM_Name, BM_DengJi) Values ('01', N'营销部', 1), ('0101', N'一组', 2),"
                            " ('010101', N'甲班', 3)"));
        exec(QStringLiteral("Insert Into RoomRegion (RR_ID, RR_Name) Values (1, N'一楼'), (2, N'二楼')"));
        addBill(QStringLiteral("His_Master"), QStringLiteral("B1"), QStringLiteral("A03"), QStringLiteral("2026-03-08 21:00:00"), 1000.25);
        addBill(QStringLiteral("His_Master"), QStringLiteral("B2"), QStringLiteral("C'1"), QStringLiteral("2026-03-08 01:30:00"), 234.31);
        addBill(QStringLiteral("His_Master"), QStringLiteral("B3"), QStringLiteral("A05"), QStringLiteral("2026-03-08 12:00:00"), 10);
        addBill(QStringLiteral("Master"), QStringLiteral("T1"), QStringLiteral("A01"), QStringLiteral("2026-03-09 20:00:00"), 66,
                QStringLiteral("2026-03-09"));
        window = std::make_unique<QueryWindow>(billList(&opened));
    }

    void addBill(const QString &table, const QString &id, const QString &room, const QString &checkIn, double money,
                 const QString &date = QStringLiteral("2026-03-08"))
    {
        exec(QStringLiteral("Insert Into %1 (MT_ID, MT_Date, R_No, MT_State, MT_CheckInDateTime, MT_FoodMoney) Values (%2, %3, %4, 'O', %5, %6)")
                 .arg(table, db::sqlQuote(id), db::sqlQuote(date), db::sqlQuote(room), db::sqlQuote(checkIn))
                 .arg(money));
    }

    QStringList shownBills() { return shownBillsOf(*window); }

    static QStringList shownBillsOf(QueryWindow &w)
    {
        QStringList ids;
        db::Dataset &query = w.dataset();
        const int column = query.fieldIndex(QStringLiteral("MT_ID"));
        for (int row = 0; row < query.recordCount(); ++row)
            ids << query.valueAt(row, column).toString();
        return ids;
    }

    std::unique_ptr<TSysset> sysset;
    QList<QString> opened;
    std::unique_ptr<QueryWindow> window;
};

TEST_F(QueryWindowTest, FilterBarStartsFromTheDescriptionsInitialValues)
{
    QueryFilterBar *bar = window->filterBar();
    const QueryFilterValues values = bar->values();
    EXPECT_EQ(values.begin(QStringLiteral("dates")), QDate(2026, 3, 8));
    EXPECT_EQ(values.end(QStringLiteral("dates")), QDate(2026, 3, 8));
    EXPECT_EQ(values.code(QStringLiteral("state")), QStringLiteral("O"));
    EXPECT_EQ(bar->beginTimeBox(QStringLiteral("checkIn"))->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(bar->endTimeBox(QStringLiteral("checkIn"))->text(), QStringLiteral("23:59:59"));

    QStringList departments;
    for (const FilterChoice &choice : bar->choices(QStringLiteral("department")))
        departments << choice.caption + u'=' + choice.code;
    EXPECT_EQ(departments, (QStringList{"<全部部门>=", "营销部=01", "..一组=0101", "....甲班=010101"}));
    EXPECT_EQ(bar->listBox(QStringLiteral("department"))->itemText(2), QStringLiteral("..一组"));

    bar->setIndex(QStringLiteral("region"), 2);
    bar->setIndex(QStringLiteral("state"), 1);
    EXPECT_EQ(bar->values().code(QStringLiteral("region")), QStringLiteral("2"));
    EXPECT_EQ(bar->values().text(QStringLiteral("region")), QStringLiteral("二楼"));
    EXPECT_EQ(bar->values().code(QStringLiteral("state")), QStringLiteral("C"));
}

TEST_F(QueryWindowTest, QueryBuildsTheBandedViewFromTheChosenTables)
{
    EXPECT_TRUE(window->emptyText()->isShown());
    ASSERT_TRUE(window->runQuery());
    EXPECT_EQ(shownBills(), (QStringList{"B1", "B3", "B2"})); // His_Master, ordered by room
    EXPECT_FALSE(window->emptyText()->isShown());
    ASSERT_EQ(window->grid()->bands().size(), 2);
    EXPECT_EQ(window->grid()->bands()[0].caption, QStringLiteral("基本信息"));
    EXPECT_TRUE(window->grid()->bands()[0].fixed);
    EXPECT_EQ(window->grid()->columnWidth(1), 70);
    EXPECT_TRUE(window->hint()->text().startsWith(QStringLiteral("耗时：")));
    EXPECT_TRUE(window->hint()->text().endsWith(u's'));

    window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 3, 9), QDate(2026, 3, 9));
    ASSERT_TRUE(window->runQuery());
    EXPECT_EQ(shownBills(), (QStringList{"T1"})); // the business date reads Master
}

TEST_F(QueryWindowTest, TypedRoomAndTimeWindowAcrossMidnightFilterAsTyped)
{
    QueryFilterBar *bar = window->filterBar();
    bar->setText(QStringLiteral("room"), QStringLiteral("C'1"));
    ASSERT_TRUE(window->runQuery());
    EXPECT_EQ(shownBills(), (QStringList{"B2"}));

    bar->setText(QStringLiteral("room"), QString());
    bar->setTimes(QStringLiteral("checkIn"), QStringLiteral("20:00:00"), QStringLiteral("02:00:00"));
    ASSERT_TRUE(window->runQuery());
    EXPECT_EQ(shownBills(), (QStringList{"B1", "B2"}));
}

TEST_F(QueryWindowTest, AnEmptyOrUnreadableTimeBoxGivesAMessageAndNoQuery)
{
    ASSERT_TRUE(window->runQuery());
    const QString statement = window->lastStatement();
    for (const char *typed : {"", "25:00:00", "ab"}) {
        MessageRecorder messages;
        window->filterBar()->setTimes(QStringLiteral("checkIn"), QString::fromUtf8(typed), QStringLiteral("23:59:59"));
        EXPECT_FALSE(window->runQuery());
        EXPECT_EQ(messages.texts(), (QStringList{"开台时间不正确"})) << typed;
    }
    EXPECT_EQ(window->lastStatement(), statement);
    EXPECT_EQ(shownBills().size(), 3);
}

TEST_F(QueryWindowTest, ADateBoxThatMakesNoDateGivesItsMessageAndNoQuery)
{
    ASSERT_TRUE(window->runQuery());
    const QString statement = window->lastStatement();
    struct Case
    {
        bool endBox;
        const char *typed; // over the whole box
        const char *message;
    };
    for (const Case &c : {Case{false, "20260230", "“日期始”不是正确的日期!"}, Case{true, "20260431", "“日期止”不是正确的日期!"},
                          Case{true, "2026031", "“日期止”不是正确的日期!"}}) {
        SCOPED_TRACE(c.typed);
        window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 3, 8), QDate(2026, 3, 8));
        TMaskDate *box = c.endBox ? window->filterBar()->endDateBox(QStringLiteral("dates")) : window->filterBar()->beginDateBox(QStringLiteral("dates"));
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        MessageRecorder messages;
        EXPECT_FALSE(window->runQuery());
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(window->lastStatement(), statement);
    }
    // Typed over in full, a real date runs as typed.
    window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 3, 8), QDate(2026, 3, 8));
    TMaskDate *begin = window->filterBar()->beginDateBox(QStringLiteral("dates"));
    QTest::keyClick(begin, Qt::Key_Home);
    QTest::keyClicks(begin, QStringLiteral("20260301"));
    MessageRecorder messages;
    ASSERT_TRUE(window->runQuery());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(window->lastStatement().contains(QStringLiteral("(MT.MT_Date>='2026-03-01')"))) << window->lastStatement().toStdString();
}

TEST_F(QueryWindowTest, EveryActionThatReadsTheDateBoxesRefusesWhatTheQueryRefuses)
{
    // The window's actions: a recompute over the range typed (both dates needed), a printout, a
    // reset of the boxes, the row action of the list, and a choice that runs steps of its own.
    QueryWindowDescription d = billList(&opened);
    QStringList ran;
    const auto recorder = [&ran](const QString &name) { return [&ran, name](QueryWindow &) { ran << name; }; };
    QueryAction recompute;
    recompute.caption = QStringLiteral("&J.重算");
    recompute.needsRow = false;
    recompute.dateBoxes = QueryAction::DateBoxes::Required;
    recompute.run = recorder(QStringLiteral("recompute"));
    QueryAction print;
    print.caption = QStringLiteral("&Z.打印");
    print.needsRow = false;
    print.run = recorder(QStringLiteral("print"));
    QueryAction reset;
    reset.caption = QStringLiteral("&R.重置");
    reset.needsRow = false;
    reset.dateBoxes = QueryAction::DateBoxes::Unread;
    reset.run = recorder(QStringLiteral("reset"));
    d.actions[0].run = recorder(QStringLiteral("detail"));
    d.actions << recompute << print << reset;
    d.filters << QueryFilter::radio(QStringLiteral("chart"), QStringLiteral("图表"),
                                    {{QStringLiteral("数量"), QStringLiteral("0")}, {QStringLiteral("金额"), QStringLiteral("1")}})
                     .runningQueryOnChange();
    d.filterTriggers = {FilterTrigger{QStringLiteral("chart"), recorder(QStringLiteral("chart"))}};
    QueryWindow w(d);
    ASSERT_TRUE(w.runQuery());
    w.dataset().setCurrentIndex(0);
    const auto runAll = [&w] {
        for (const char *caption : {"&J.重算", "&Z.打印", "&R.重置", "&F.帐务明细"})
            w.button(QString::fromUtf8(caption))->click();
        w.filterBar()->setIndex(QStringLiteral("chart"), 1 - w.filterValues().index(QStringLiteral("chart")));
    };

    struct Case
    {
        bool endBox;
        const char *typed; // over the whole box; empty: the box cleared
        QStringList ran;
        const char *message;
    };
    const QStringList all{"recompute", "print", "reset", "detail", "chart"};
    const QStringList unreading{"reset", "detail"};
    for (const Case &c : {Case{false, "20260230", unreading, "“日期始”不是正确的日期!"},
                          Case{true, "2026111", unreading, "“日期止”不是正确的日期!"},
                          Case{false, "", {"print", "reset", "detail", "chart"}, "请输入日期始!"},
                          Case{true, "", {"print", "reset", "detail", "chart"}, "请输入日期止!"},
                          Case{false, "20260301", all, ""}}) {
        SCOPED_TRACE(c.typed);
        w.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 3, 8), QDate(2026, 3, 8));
        TMaskDate *box = c.endBox ? w.filterBar()->endDateBox(QStringLiteral("dates")) : w.filterBar()->beginDateBox(QStringLiteral("dates"));
        if (*c.typed) {
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
        } else {
            box->setDate(QDate());
        }
        ran.clear();
        MessageRecorder messages;
        runAll();
        EXPECT_EQ(ran, c.ran);
        QStringList expected;
        for (int i = 0; i < all.size() - c.ran.size(); ++i)
            expected << QString::fromUtf8(c.message); // one refusal per action refused
        EXPECT_EQ(messages.texts(), expected);
    }
}

TEST_F(QueryWindowTest, TheRowsKeepTheRangeTheyWereReadForWhateverTheBoxesHoldSince)
{
    EXPECT_FALSE(window->queriedValues().contains(QStringLiteral("dates"))) << "nothing read yet";
    ASSERT_TRUE(window->runQuery());
    window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 3, 1), QDate(2026, 3, 9));
    EXPECT_EQ(window->queriedValues().begin(QStringLiteral("dates")), QDate(2026, 3, 8));
    EXPECT_EQ(window->queriedValues().end(QStringLiteral("dates")), QDate(2026, 3, 8));

    // A query refused by its dates reads nothing: the rows and their range stay.
    TMaskDate *end = window->filterBar()->endDateBox(QStringLiteral("dates"));
    end->selectAll();
    QTest::keyClicks(end, QStringLiteral("20260231"));
    MessageRecorder messages;
    EXPECT_FALSE(window->runQuery());
    EXPECT_EQ(window->queriedValues().end(QStringLiteral("dates")), QDate(2026, 3, 8));

    window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 3, 1), QDate(2026, 3, 9));
    ASSERT_TRUE(window->runQuery());
    EXPECT_EQ(window->queriedValues().begin(QStringLiteral("dates")), QDate(2026, 3, 1));
    EXPECT_EQ(window->queriedValues().end(QStringLiteral("dates")), QDate(2026, 3, 9));
}

TEST(QueryFilterBarDatesTest, AnUnreadableDateBoxIsNamedByItsCaptionOrItsRanges)
{
    QueryFilterBar bar({QueryFilter::dateRange(QStringLiteral("birthdays"), QStringLiteral("过生日在:"), QStringLiteral("至"),
                                               QueryFilter::emptyDate, QueryFilter::emptyDate),
                        QueryFilter::date(QStringLiteral("day"), QStringLiteral("营业日期："), QueryFilter::emptyDate)},
                       nullptr, QDate(2026, 3, 9));
    TMaskDate *box = nullptr;
    EXPECT_TRUE(bar.unreadableDateMessage(&box).isEmpty()) << "blank boxes hold no date, and nothing wrong";
    EXPECT_EQ(box, nullptr);

    QTest::keyClicks(bar.beginDateBox(QStringLiteral("day")), QStringLiteral("202602"));
    EXPECT_EQ(bar.unreadableDateMessage(&box), QStringLiteral("“营业日期”不是正确的日期!"));
    EXPECT_EQ(box, bar.beginDateBox(QStringLiteral("day")));

    QTest::keyClicks(bar.endDateBox(QStringLiteral("birthdays")), QStringLiteral("20261131"));
    EXPECT_EQ(bar.unreadableDateMessage(&box), QStringLiteral("“过生日在(至)”不是正确的日期!"));
    EXPECT_EQ(box, bar.endDateBox(QStringLiteral("birthdays")));
}

TEST_F(QueryWindowTest, RowActionsNeedTheRightAndACurrentRow)
{
    const QueryAction &detail = window->description().actions.first();
    window->trigger(detail); // before any query: no current row
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(window->runQuery());
    window->dataset().setCurrentIndex(1);
    sysset->Rights[62] = false;
    window->button(QStringLiteral("&F.帐务明细"))->click();
    window->grid()->rowDoubleClicked(1);
    EXPECT_TRUE(opened.isEmpty());

    sysset->Rights[62] = true;
    window->button(QStringLiteral("&F.帐务明细"))->click();
    window->grid()->rowDoubleClicked(1);
    EXPECT_EQ(opened, (QList<QString>{"B3", "B3"}));
}

TEST_F(QueryWindowTest, AButtonIsDisabledWhileItsActionRuns)
{
    QueryWindowDescription d = billList(&opened);
    bool enabledInside = true;
    QueryAction recompute;
    recompute.caption = QStringLiteral("&J.重算提成额");
    recompute.needsRow = false;
    recompute.then = QueryAction::Then::Requery;
    recompute.run = [&](QueryWindow &w) { enabledInside = w.button(QStringLiteral("&J.重算提成额"))->isEnabled(); };
    d.actions << recompute;
    QueryWindow recomputing(d);
    recomputing.button(QStringLiteral("&J.重算提成额"))->click();
    EXPECT_FALSE(enabledInside);
    EXPECT_TRUE(recomputing.button(QStringLiteral("&J.重算提成额"))->isEnabled());
    EXPECT_EQ(recomputing.dataset().recordCount(), 3); // the full query ran afterwards
}

TEST_F(QueryWindowTest, ReopenReturnsToTheSameBillByKey)
{
    ASSERT_TRUE(window->runQuery());
    window->dataset().setCurrentIndex(1); // B3, room A05
    addBill(QStringLiteral("His_Master"), QStringLiteral("B0"), QStringLiteral("A00"), QStringLiteral("2026-03-08 13:00:00"), 5);
    ASSERT_TRUE(window->reopen());
    EXPECT_EQ(shownBills(), (QStringList{"B0", "B1", "B3", "B2"}));
    EXPECT_EQ(window->currentValue(QStringLiteral("MT_ID")).toString(), QStringLiteral("B3"));
    EXPECT_EQ(window->grid()->view()->currentIndex().row(), 2);

    exec(QStringLiteral("Delete From His_Master Where MT_ID='B3'")); // gone since the query: the same position
    ASSERT_TRUE(window->reopen());
    EXPECT_EQ(window->currentValue(QStringLiteral("MT_ID")).toString(), QStringLiteral("B2"));
}

TEST_F(QueryWindowTest, AFailedQueryIsReportedAndLeavesTheOldViewDetached)
{
    ASSERT_TRUE(window->runQuery());
    exec(QStringLiteral("Drop Table His_Master"));
    MessageRecorder messages;
    EXPECT_FALSE(window->runQuery());
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(window->grid()->dataset(), nullptr);
    EXPECT_EQ(window->grid()->bands().size(), 2);
    EXPECT_EQ(window->currentRow(), -1);
    window->trigger(window->description().actions.first());
    EXPECT_TRUE(opened.isEmpty());
}

// Three lists read at open, the first or the second from a table that may be missing, and a
// query at open that takes the whole region table.
QueryWindowDescription threeLists(int failingList, bool quiet)
{
    const auto listSql = [failingList](int list) {
        return list == failingList ? QStringLiteral("Select RR_Name, RR_ID From NoSuchTable")
                                   : QStringLiteral("Select RR_Name, RR_ID From RoomRegion");
    };
    QueryWindowDescription d;
    d.filters = {
        QueryFilter::fixedList(QStringLiteral("first"), QStringLiteral("一:"), {{QStringLiteral("全部"), QString()}}, listSql(0)),
        QueryFilter::fixedList(QStringLiteral("second"), QStringLiteral("二:"), {{QStringLiteral("全部"), QString()}}, listSql(1)),
        QueryFilter::fixedList(QStringLiteral("kinds"), QStringLiteral("三:"), {{QStringLiteral("全部类别"), QString()}}),
    };
    d.statement = [](const QueryFilterValues &, const QueryContext &) {
        return QStringLiteral("Select RR_Name From RoomRegion Where RR_ID=1");
    };
    d.openingStatement = [](const QueryContext &) { return QStringLiteral("Select RR_Name From RoomRegion"); };
    d.columns = QueryColumns::fromDeclared({GridColumn(QStringLiteral("RR_Name"), QStringLiteral("区域"))});
    d.queryOnOpen = true;
    d.quietFailures = quiet;
    return d;
}

TEST_F(QueryWindowTest, QuietFailuresLeaveTheFailingListAndAllLaterOnesEmptyAndSkipTheQueryAtOpen)
{
    struct Case
    {
        int failingList;
        bool quiet;
        QList<int> counts; // items of the three lists
        int rowsAtOpen;    // -1: nothing opened
        int messages;
    };
    const QList<Case> cases = {
        {-1, true, {3, 3, 1}, 2, 0},   // everything read: the opening statement, not the filters'
        {0, true, {0, 0, 0}, -1, 0},   // the first list failing skips the rest
        {1, true, {3, 0, 0}, -1, 0},   // the second one: the first stays filled
        {0, false, {1, 3, 1}, 2, 1},   // shown failures keep the rest of the set-up
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "failing list " << c.failingList << (c.quiet ? " quiet" : " shown"));
        MessageRecorder messages;
        QueryWindow quiet(threeLists(c.failingList, c.quiet));
        EXPECT_EQ(quiet.filterBar()->listBox(QStringLiteral("first"))->count(), c.counts[0]);
        EXPECT_EQ(quiet.filterBar()->listBox(QStringLiteral("second"))->count(), c.counts[1]);
        EXPECT_EQ(quiet.filterBar()->listBox(QStringLiteral("kinds"))->count(), c.counts[2]);
        EXPECT_EQ(quiet.filterBar()->listsComplete(), c.failingList < 0);
        EXPECT_EQ(quiet.dataset().isActive() ? quiet.dataset().recordCount() : -1, c.rowsAtOpen);
        EXPECT_EQ(messages.texts().size(), c.messages) << messages.texts().join(u'|').toStdString();
    }
}

TEST_F(QueryWindowTest, AQuietWindowsFailedQueryShowsNothingAndLeavesTheGridEmpty)
{
    QueryWindow quiet(threeLists(-1, true));
    ASSERT_TRUE(quiet.runQuery());
    EXPECT_EQ(quiet.dataset().recordCount(), 1) << "the filters' statement after the opening one";
    exec(QStringLiteral("Drop Table RoomRegion"));
    MessageRecorder messages;
    EXPECT_FALSE(quiet.runQuery());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(quiet.grid()->dataset(), nullptr);
    EXPECT_EQ(quiet.currentRow(), -1);
}

TEST_F(QueryWindowTest, ChartReadsTheGridsRows)
{
    ASSERT_TRUE(window->runQuery());
    EXPECT_EQ(window->chart()->categories(), (QStringList{"A03", "A05", "C'1"}));
    EXPECT_EQ(window->chart()->values(0), (QList<double>{1000.25, 10, 234.31}));
    window->grid()->header()->sectionClicked(3); // sorting the grid reorders the chart
    window->grid()->header()->sectionClicked(3);
    EXPECT_EQ(window->chart()->categories(), (QStringList{"A03", "C'1", "A05"}));
}

TEST_F(QueryWindowTest, LookupBoxPickerFillsOrEmptiesTheBox)
{
    LookupSource source;
    source.sql = {QStringLiteral("Select BM_No, BM_Name From RS_BuMen")};
    source.keyField = QStringLiteral("BM_No");
    source.showField = QStringLiteral("BM_Name");
    source.inputField = QStringLiteral("BM_No");
    QString picked = QStringLiteral("张三");
    QList<TDBBtnEdit *> configured;
    source.pick = [&](QWidget *) { return picked; };
    source.configure = [&](TDBBtnEdit *box) { configured << box; };
    QueryFilterBar bar({QueryFilter::lookupBox(QStringLiteral("clerk"), QStringLiteral("订房人:"), source)}, &sysset->acOkSys,
                       QDate(2026, 3, 9));
    TDBBtnEdit *box = bar.lookupBox(QStringLiteral("clerk"));
    EXPECT_EQ(configured, (QList<TDBBtnEdit *>{box}));
    box->button()->click();
    EXPECT_EQ(bar.values().text(QStringLiteral("clerk")), QStringLiteral("张三"));
    picked.clear(); // Cancel in the picker
    box->button()->click();
    EXPECT_EQ(bar.values().text(QStringLiteral("clerk")), QString());
}

TEST_F(QueryWindowTest, DeclaredColumnsMakeAPlainGrid)
{
    QueryWindowDescription d;
    d.statement = [](const QueryFilterValues &, const QueryContext &) {
        return QStringLiteral("Select BM_No, BM_Name From RS_BuMen Order By BM_No");
    };
    d.columns = QueryColumns::fromDeclared({GridColumn(QStringLiteral("BM_Name"), QStringLiteral("部门")).withCount()});
    d.defaultSort = QStringLiteral("BM_No DESC");
    QueryWindow plain(d);
    ASSERT_TRUE(plain.runQuery());
    EXPECT_TRUE(plain.grid()->bands().isEmpty());
    EXPECT_EQ(plain.grid()->model()->columnCount(), 1);
    EXPECT_EQ(plain.grid()->model()->displayText(0, 0), QStringLiteral("甲班"));
    EXPECT_EQ(plain.grid()->footerValues()->text(0), QStringLiteral("3"));
}

// A day's bills narrowed by a room tree, with two panels: the day's bill-number range with the
// count of rooms in its grid, and the bills over 100 counted in the second (B1, B2); an action enabled
// only on bills over 100, and a choice beside it. `broken` names the statement that fails:
// "summary1", "grid1" or nothing.
QueryWindowDescription roomAudit(const std::shared_ptr<QString> &broken, QStringList *acted)
{
    QueryWindowDescription d;
    d.title = QStringLiteral("房台审核");
    d.filters = {QueryFilter::date(QStringLiteral("day"), QStringLiteral("营业日期:"), QueryFilter::businessDatePlus(-1))};
    const auto day = [](const QueryFilterValues &v) { return db::sqlDate(v.begin(QStringLiteral("day"))); };
    QuerySideTree rooms;
    rooms.name = QStringLiteral("room");
    rooms.caption = QStringLiteral("房台");
    rooms.allCaption = QStringLiteral("全部房台");
    rooms.statement = [day](const QueryFilterValues &v, const QueryContext &) {
        return QStringLiteral("Select Distinct R_No, R_No As RoomName From His_Master Where MT_Date=%1 Order By R_No").arg(day(v));
    };
    rooms.codeField = QStringLiteral("R_No");
    rooms.nameField = QStringLiteral("RoomName");
    rooms.blankCaption = QStringLiteral("(空)");
    d.sideTree = rooms;
    d.statement = [day](const QueryFilterValues &v, const QueryContext &) {
        QString sql = QStringLiteral("Select MT_ID, R_No, MT_FoodMoney From His_Master Where MT_Date=%1").arg(day(v));
        if (v.index(QStringLiteral("room")) > 0)
            sql += QStringLiteral(" And R_No=") + db::sqlQuote(v.code(QStringLiteral("room")));
        return sql + QStringLiteral(" Order By MT_ID");
    };
    d.columns = QueryColumns::fromDeclared({GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号"))});
    const auto table = [broken](const QString &name) {
        return *broken == name ? QStringLiteral("NoSuchTable") : QStringLiteral("His_Master");
    };
    QueryPanel numbers;
    numbers.title = QStringLiteral("单号");
    numbers.summary = [day, table](const QueryFilterValues &v, const QueryContext &) {
        return QStringLiteral("Select Min(MT_ID) First_ID, Max(MT_ID) Last_ID From %1 Where MT_Date=%2").arg(table(QStringLiteral("summary1")), day(v));
    };
    numbers.texts = {{QStringLiteral("edtFirst"), QStringLiteral("从:"), QStringLiteral("First_ID"), {}},
                     {QStringLiteral("edtLast"), QStringLiteral("到:"), QStringLiteral("Last_ID"), {}},
                     {QStringLiteral("edtRooms"), QStringLiteral("房台:"), {}, QStringLiteral("间")}};
    numbers.gridStatement = [day, table](const QueryFilterValues &v, const QueryContext &) {
        return QStringLiteral("Select Distinct R_No From %1 Where MT_Date=%2").arg(table(QStringLiteral("grid1")), day(v));
    };
    numbers.gridColumns = {GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号"))};
    numbers.gridEmptyText = QStringLiteral("无房台");
    QueryPanel large;
    large.title = QStringLiteral("大额");
    large.texts = {{QStringLiteral("edtLarge"), QStringLiteral("共:"), {}, {}}};
    large.gridStatement = [day](const QueryFilterValues &v, const QueryContext &) {
        return QStringLiteral("Select MT_ID From His_Master Where MT_Date=%1 And MT_FoodMoney>100").arg(day(v));
    };
    large.gridColumns = {GridColumn(QStringLiteral("MT_ID"), QStringLiteral("单号"))};
    d.panels = {numbers, large};
    d.actionOptions = {QueryFilter::radio(QStringLiteral("language"), QStringLiteral("语种"),
                                          {{QStringLiteral("中文"), QStringLiteral("0")}, {QStringLiteral("英文"), QStringLiteral("1")}})};
    QueryAction print;
    print.caption = QStringLiteral("&P.打印");
    print.enabledWhen = [](const QueryWindow &w) { return w.currentValue(QStringLiteral("MT_FoodMoney")).toDouble() > 100; };
    print.run = [acted](QueryWindow &w) {
        *acted << w.currentValue(QStringLiteral("MT_ID")).toString() + u'/' + w.filterValues().code(QStringLiteral("language"));
    };
    d.actions = {print};
    return d;
}

class QueryWindowPartsTest : public QueryWindowTest
{
protected:
    QStringList treeNodes(QueryWindow &w)
    {
        QStringList out;
        for (int i = 0; i < w.sideTree()->tree()->topLevelItemCount(); ++i)
            out << w.sideTree()->tree()->topLevelItem(i)->text(0);
        return out;
    }

    QString panelTexts(QueryWindow &w)
    {
        QStringList out;
        for (const char *name : {"edtFirst", "edtLast", "edtRooms", "edtLarge"})
            out << w.findChild<QLineEdit *>(QLatin1String(name))->text();
        return out.join(u'|');
    }

    std::shared_ptr<QString> broken = std::make_shared<QString>();
    QStringList acted;
};

TEST_F(QueryWindowPartsTest, TheSideTreeIsFilledByTheQueryButtonAndANodeNarrowsTheRows)
{
    QueryWindow audit(roomAudit(broken, &acted));
    EXPECT_TRUE(treeNodes(audit).isEmpty());
    EXPECT_FALSE(audit.runForChosenNode()) << "nothing while the tree is empty";
    EXPECT_FALSE(audit.dataset().isActive());

    addBill(QStringLiteral("His_Master"), QStringLiteral("B4"), QString(), QStringLiteral("2026-03-08 22:00:00"), 8);
    ASSERT_TRUE(audit.runQuery());
    EXPECT_EQ(treeNodes(audit), (QStringList{"全部房台", "(空)", "A03", "A05", "C'1"}));
    EXPECT_EQ(audit.sideTree()->tree()->currentItem()->text(0), QStringLiteral("全部房台"));
    EXPECT_FALSE(audit.sideTree()->tree()->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(shownBillsOf(audit), (QStringList{"B1", "B2", "B3", "B4"}));

    audit.sideTree()->choose(4); // a room with a quote
    EXPECT_EQ(shownBillsOf(audit), QStringList{"B2"});
    audit.sideTree()->choose(1); // the blank room: its bills only, not every bill
    EXPECT_EQ(shownBillsOf(audit), QStringList{"B4"});
    audit.sideTree()->choose(1); // chosen again: asked again
    EXPECT_EQ(shownBillsOf(audit), QStringList{"B4"});

    // A node chosen queries without filling the tree again; the query button fills it.
    addBill(QStringLiteral("His_Master"), QStringLiteral("B5"), QStringLiteral("D01"), QStringLiteral("2026-03-08 23:00:00"), 9);
    audit.sideTree()->choose(0);
    EXPECT_EQ(shownBillsOf(audit).size(), 5);
    EXPECT_EQ(treeNodes(audit).size(), 5);
    audit.sideTree()->choose(3);
    ASSERT_TRUE(audit.runQuery());
    EXPECT_EQ(treeNodes(audit).size(), 6);
    EXPECT_EQ(audit.sideTree()->value().index, 0);

    // By mouse: a click on another node, and a click on the chosen one, each query once more.
    QTreeWidget *tree = audit.sideTree()->tree();
    audit.show();
    const auto click = [tree](int node) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(node)).center());
    };
    click(3); // A05
    EXPECT_EQ(shownBillsOf(audit), QStringList{"B3"});
    addBill(QStringLiteral("His_Master"), QStringLiteral("B6"), QStringLiteral("A05"), QStringLiteral("2026-03-08 23:30:00"), 9);
    click(3);
    EXPECT_EQ(shownBillsOf(audit), (QStringList{"B3", "B6"}));
}

TEST_F(QueryWindowPartsTest, PanelsFollowEveryQueryAndAFailedSummaryStopsTheRestQuietly)
{
    QueryWindow audit(roomAudit(broken, &acted));
    EXPECT_EQ(panelTexts(audit), QStringLiteral("|||"));
    ASSERT_TRUE(audit.runQuery());
    EXPECT_EQ(panelTexts(audit), QStringLiteral("B1|B3|3|2"));
    EXPECT_FALSE(audit.panel(0)->emptyText()->isShown());

    // The panels are the day's whatever node is chosen.
    audit.sideTree()->choose(2);
    EXPECT_EQ(panelTexts(audit), QStringLiteral("B1|B3|3|2"));

    addBill(QStringLiteral("His_Master"), QStringLiteral("B9"), QStringLiteral("Z9"), QStringLiteral("2026-03-08 23:00:00"), 500);
    MessageRecorder messages;
    *broken = QStringLiteral("summary1");
    ASSERT_TRUE(audit.runQuery()) << "the grid's own query still opens";
    EXPECT_EQ(panelTexts(audit), QStringLiteral("B1|B3|3|2")) << "no panel step after the failed summary";
    EXPECT_TRUE(messages.texts().isEmpty());

    *broken = QStringLiteral("grid1");
    ASSERT_TRUE(audit.runQuery());
    EXPECT_EQ(messages.texts().size(), 1) << "a panel grid fails as the main query would";
    EXPECT_EQ(panelTexts(audit), QStringLiteral("B1|B9|3|2")) << "the summaries ran, the grids after the failure did not";

    broken->clear();
    ASSERT_TRUE(audit.runQuery());
    EXPECT_EQ(panelTexts(audit), QStringLiteral("B1|B9|4|3"));
}

TEST_F(QueryWindowPartsTest, AnActionWithAConditionFollowsTheCurrentRowAndReadsTheOptions)
{
    QueryWindow audit(roomAudit(broken, &acted));
    QPushButton *print = audit.button(QStringLiteral("&P.打印"));
    ASSERT_TRUE(print);
    EXPECT_FALSE(print->isEnabled()) << "no row yet";
    ASSERT_TRUE(audit.runQuery()); // B1 1000.25, B2 234.31, B3 10
    audit.dataset().setCurrentIndex(2);
    EXPECT_FALSE(print->isEnabled());
    audit.trigger(audit.description().actions.first());
    EXPECT_TRUE(acted.isEmpty());

    audit.dataset().setCurrentIndex(1);
    EXPECT_TRUE(print->isEnabled());
    audit.actionOptions()->setIndex(QStringLiteral("language"), 1);
    print->click();
    EXPECT_EQ(acted, QStringList{"B2/1"});
    EXPECT_TRUE(print->isEnabled()) << "enabled again after the run by its condition";
}

TEST_F(QueryWindowPartsTest, OneDateBoxAndAListWithoutAChosenItem)
{
    QueryWindowDescription d;
    d.filters = {QueryFilter::date(QStringLiteral("day"), QStringLiteral("营业日期:"), QueryFilter::businessDatePlus(-1)),
                 QueryFilter::fixedList(QStringLiteral("region"), QStringLiteral("区域:"), {},
                                        QStringLiteral("select RR_Name, RR_ID from RoomRegion"))};
    d.filters[1].initialIndex = -1;
    QueryWindow w(d);
    const QueryFilterValues values = w.filterValues();
    EXPECT_EQ(values.begin(QStringLiteral("day")), QDate(2026, 3, 8));
    EXPECT_EQ(values.end(QStringLiteral("day")), QDate(2026, 3, 8));
    EXPECT_EQ(w.filterBar()->endDateBox(QStringLiteral("day")), nullptr);
    EXPECT_EQ(w.filterBar()->listBox(QStringLiteral("region"))->count(), 2);
    EXPECT_EQ(values.index(QStringLiteral("region")), -1);
    EXPECT_TRUE(values.code(QStringLiteral("region")).isEmpty());
    w.filterBar()->setDates(QStringLiteral("day"), QDate(2026, 3, 1), QDate(2026, 3, 5));
    EXPECT_EQ(w.filterValues().end(QStringLiteral("day")), QDate(2026, 3, 1));
    EXPECT_EQ(w.findChild<QToolButton *>(QStringLiteral("dayToday")), nullptr);

    d.filters[0] = QueryFilter::date(QStringLiteral("day"), QStringLiteral("营业日期:"), QueryFilter::businessDatePlus(-1), true);
    QueryWindow withToday(d);
    auto *today = withToday.findChild<QToolButton *>(QStringLiteral("dayToday"));
    ASSERT_TRUE(today);
    today->click();
    EXPECT_EQ(withToday.filterValues().begin(QStringLiteral("day")), QDate::currentDate());
}

// A list read at opening: no query button, the list stands after opening.
TEST_F(QueryWindowTest, AWindowWithoutAQueryCaptionHasNoQueryButton)
{
    QueryWindowDescription d = billList(&opened);
    d.queryCaption.clear();
    d.queryOnOpen = true;
    QueryWindow list(d);
    EXPECT_EQ(list.findChildren<QPushButton *>(QString(), Qt::FindChildrenRecursively).size(),
              window->findChildren<QPushButton *>(QString(), Qt::FindChildrenRecursively).size() - 1);
    for (QPushButton *button : list.findChildren<QPushButton *>())
        EXPECT_FALSE(button->text().isEmpty());
    EXPECT_EQ(list.button(QStringLiteral("&Q.查询")), nullptr);
    EXPECT_EQ(list.dataset().recordCount(), 3);
}

} // namespace
