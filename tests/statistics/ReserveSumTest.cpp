// Reservation performance by department: the summary's split by the credited person's post, the
// table tickets per room leader, the grouping by the tree's depth and the lists behind a click.
#include "ReservationFixture.h"

#include "../controls/XlsxSheetReader.h"

#include "controls/GroupedGrid.h"
#include "controls/SaveFileName.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "db/Dataset.h"
#include "statistics/ReserveSumStatements.h"
#include "statistics/frmQueryCurReserveSum.h"
#include "statistics/frmQueryHisReserveSum.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

namespace {

using namespace statistics;

// Fixture shared by the tests below, which mostly go the same way: write bills and tickets,
// construct the window, run query(), move to a row with locate() or press it with click(), then
// read the list with bills(). The summary has to be filled before a click, because click() looks
// for its row in the grid the query has built.
class ReserveSumTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        // Each code extends its parent's, so a prefix search on 01 also finds 0101 and 010101. All
        // three staff members sit in the deepest department, which gives their rows three group
        // levels above them.
        department(QStringLiteral("01"), QStringLiteral("营销部"), 1, 1);
        department(QStringLiteral("0101"), QStringLiteral("一组"), 2, 1);
        department(QStringLiteral("010101"), QStringLiteral("一队"), 3, 1);
        staff(QStringLiteral("M1"), QStringLiteral("经理甲"), QStringLiteral("010101"), 3);
        // The last argument is the post. MO and BA differ in it, and the tests name them as
        // rewardNo to see which band a bill's money falls into.
        staff(QStringLiteral("MO"), QStringLiteral("模特乙"), QStringLiteral("010101"), 2, QStringLiteral("模特"));
        staff(QStringLiteral("BA"), QStringLiteral("保安丙"), QStringLiteral("010101"), 5, QStringLiteral("保安"));
    }

    // Runs "Q.查询" and answers the summary's rows.
    db::Dataset &query(ReserveSumWindow &window)
    {
        window.runQuery();
        // Any message box text counts as a failure here, so tests that expect an error call
        // runQuery() directly instead of this helper.
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
        // This is the section's own dataset, not a snapshot: a reference kept by a test shows what
        // a later query makes of it.
        return window.section(ReserveSumWindow::summarySection())->dataset();
    }

    static bool locate(db::Dataset &rows, const QString &name)
    {
        // A hit also makes that row current, and the fieldByName() calls that follow read from it.
        // Names need not be unique, so the namesake test locates by DA_ID instead.
        return rows.locate(QStringLiteral("DingFangRen"), name);
    }

    // Clicks the summary row whose first cell reads `text` (a person, or "<caption>: <name>").
    static void click(ReserveSumWindow &window, const QString &text)
    {
        controls::GroupedGrid *grid = window.section(ReserveSumWindow::summarySection())->groupedGrid();
        // The walk covers the whole tree, nested items included, and stops at the first match. A
        // text that occurs twice therefore reaches only the upper row.
        for (QTreeWidgetItemIterator it(grid); *it; ++it) {
            if ((*it)->text(0) == text) {
                grid->setCurrentItem(*it);
                // In Qt, setCurrentItem() does not raise itemClicked, so the signal is sent by
                // hand after the item has become current.
                emit grid->itemClicked(*it, 0);
                return;
            }
        }
        // This is a non-fatal failure: the test goes on, and the list it reads next may still
        // belong to an earlier click.
        ADD_FAILURE() << "no summary row " << text.toStdString();
    }

    static QStringList bills(ReserveSumWindow &window)
    {
        // Each row becomes one line such as "MT_ID=H1 RoomNo=V01 TiChengJinE=1000", in the
        // dataset's order, so comparisons with these lines check the order too.
        return linesOf(window.section(ReserveSumWindow::billSection())->dataset(),
                       {QStringLiteral("MT_ID"), QStringLiteral("RoomNo"), QStringLiteral("TiChengJinE")});
    }

    Bill hisBill(const QString &id, const QString &clerk, double amount)
    {
        // The table stays at the fixture's default, and the amount goes into ticheng while food is
        // left alone. An empty clerk leaves the name empty as well.
        Bill b;
        b.id = id;
        b.clerkNo = clerk;
        // The number doubles as the name written on the bill. Summary rows still appear under the
        // staff name, such as 经理甲 for M1, while the ticket list shows the bill's own text, M1.
        b.clerkName = clerk;
        b.ticheng = amount;
        return b;
    }
};

TEST_F(ReserveSumTest, SplitsAManagersBillsByTheCreditedPersonsPost)
{
    bill(hisBill(QStringLiteral("H1"), QStringLiteral("M1"), 1000));
    Bill continued = hisBill(QStringLiteral("H2"), QStringLiteral("M1"), 200);
    // A continued bill adds its money but is not counted again: H1 and H2 give 1000 + 200 = 1200
    // with a count of 1.
    continued.continued = 1;
    bill(continued);
    Bill model = hisBill(QStringLiteral("H3"), QStringLiteral("M1"), 500);
    // The clerk remains M1, so the bill stays in M1's row; the rewarded person's post moves its
    // 500 from the ZJ_ZJ columns to the ZJ_MT ones.
    model.rewardNo = QStringLiteral("MO");
    bill(model);
    Bill guard = hisBill(QStringLiteral("H4"), QStringLiteral("M1"), 300); // 保安 counts in no band
    guard.rewardNo = QStringLiteral("BA");
    bill(guard);

    TfrmQueryHisReserveSum window;
    db::Dataset &rows = query(window);
    // Pins the width of the result, so adding or removing a summary column means changing this
    // number too.
    EXPECT_EQ(rows.fieldCount(), 38);
    ASSERT_TRUE(locate(rows, QStringLiteral("经理甲")));
    const QStringList fields{QStringLiteral("ZJ_ZJ_JE"), QStringLiteral("ZJ_ZJ_RC"), QStringLiteral("ZJ_MT_JE"), QStringLiteral("ZJ_MT_RC"),
                             QStringLiteral("ZJ_GG_JE"), QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_RC")};
    QStringList values;
    // Joining name and value lets one comparison cover all the fields, and a failure shows which
    // one differs.
    for (const QString &field : fields)
        values << field + u'=' + QString::number(rows.fieldByName(field).asFloat());
    // The total is 1200 + 500 = 1700 and the count is H1 plus H3. The 300 of H4 is missing from
    // the total as well as from the bands.
    EXPECT_EQ(values, (QStringList{QStringLiteral("ZJ_ZJ_JE=1200"), QStringLiteral("ZJ_ZJ_RC=1"), QStringLiteral("ZJ_MT_JE=500"),
                                   QStringLiteral("ZJ_MT_RC=1"), QStringLiteral("ZJ_GG_JE=0"), QStringLiteral("ZJ_JE=1700"),
                                   QStringLiteral("ZJ_RC=2")}));
    // MO is rewarded for H3, but being rewarded does not give a person a row; H3 belongs to its
    // clerk's row.
    EXPECT_FALSE(locate(rows, QStringLiteral("模特乙"))) << "staff without bills or tickets are dropped";
    EXPECT_TRUE(locate(rows, QStringLiteral("散客"))) << "the walk-in row stands even without walk-ins";
    EXPECT_EQ(window.treeDepth(), 3);

    // The consumption choice sums another column: nothing was consumed.
    window.filterBar()->setIndex(ReserveSumWindow::amountFilter(), 0);
    // The new choice takes effect through this second query, which fills the summary again with
    // the other amount.
    db::Dataset &consumed = query(window);
    ASSERT_TRUE(locate(consumed, QStringLiteral("经理甲")));
    EXPECT_EQ(consumed.fieldByName(QStringLiteral("ZJ_JE")).asFloat(), 0);
    // The count does not depend on the amount column, so H1 and H3 still make 2 although both add
    // 0.
    EXPECT_EQ(consumed.fieldByName(QStringLiteral("ZJ_RC")).asInteger(), 2);
}

TEST_F(ReserveSumTest, TicketsCountForTheRoomLeaderInEveryColumnTheirBillMeets)
{
    // LD is the room leader of all four bills and the clerk of none, so whatever LD's row shows
    // under the TP columns comes from leading, not from reserving.
    staff(QStringLiteral("LD"), QStringLiteral("带房丁"), QStringLiteral("010101"), 3);
    staff(QStringLiteral("D1"), QStringLiteral("公主戊"), QStringLiteral("010101"), 1);
    staff(QStringLiteral("GG"), QStringLiteral("公主己"), QStringLiteral("010101"), 1, QStringLiteral("公主"));
    Bill dj = hisBill(QStringLiteral("T1"), QStringLiteral("D1"), 10);
    dj.leaderNo = QStringLiteral("LD");
    bill(dj);
    Bill walkIn = hisBill(QStringLiteral("T2"), QString(), 10);
    // Having no clerk is not enough for a walk-in: reserved = 0 is what sets it apart from a
    // temporary reservation, which has no clerk number either.
    walkIn.reserved = 0;
    walkIn.leaderNo = QStringLiteral("LD");
    bill(walkIn);
    Bill own = hisBill(QStringLiteral("T3"), QStringLiteral("M1"), 10);
    own.leaderNo = QStringLiteral("LD");
    bill(own);
    Bill waitress = hisBill(QStringLiteral("T4"), QStringLiteral("M1"), 10); // 本人 no more, 公主 twice over
    waitress.leaderNo = QStringLiteral("LD");
    // The rewarded person's post outweighs the clerk here: M1's own bill T3 counts under TP_BRS,
    // while T4, also M1's, counts under TP_DJS.
    waitress.rewardNo = QStringLiteral("GG");
    bill(waitress);
    ticket(QStringLiteral("T1"), QStringLiteral("MO"), 100);
    ticket(QStringLiteral("T2"), QStringLiteral("MO"), 50, 2, 2);
    ticket(QStringLiteral("T3"), QStringLiteral("MO"), 0); // zero money counts too
    ticket(QStringLiteral("T4"), QStringLiteral("MO"), 30);
    // T3 carries three tickets, but only the one of 0 counts. The cancelled 80 and the fine of 20
    // must change neither TP_BRS=1 nor TP_BRE=0.
    ticket(QStringLiteral("T3"), QStringLiteral("MO"), 80, 1, 1, /*cancelled*/ 1);
    ticket(QStringLiteral("T3"), QStringLiteral("MO"), 20, 1, /*a fine*/ 7);

    TfrmQueryHisReserveSum window;
    db::Dataset &rows = query(window);
    ASSERT_TRUE(locate(rows, QStringLiteral("带房丁")));
    QStringList values;
    for (const char *field : {"TP_BRS", "TP_BRE", "TP_DJS", "TP_DJE", "TP_GSS", "TP_SKS", "TP_SKE", "TP_HJS"})
        values << QString::fromLatin1(field) + u'=' + QString::number(rows.fieldByName(QString::fromLatin1(field)).asFloat());
    // T3 gives TP_BRS=1 with 0 money, T1 and T4 give TP_DJS=2 with 100 + 30 = 130, and T2 gives
    // TP_SKS=1 with 50. The total TP_HJS is 1 + 2 + 1 = 4.
    EXPECT_EQ(values, (QStringList{QStringLiteral("TP_BRS=1"), QStringLiteral("TP_BRE=0"), QStringLiteral("TP_DJS=2"),
                                   QStringLiteral("TP_DJE=130"), QStringLiteral("TP_GSS=0"), QStringLiteral("TP_SKS=1"),
                                   QStringLiteral("TP_SKE=50"), QStringLiteral("TP_HJS=4")}));
    // A leader without reserved bills: totals 0, band cells empty.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ZJ_RC")).asString(), QStringLiteral("0"));
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("ZJ_ZJ_RC")).isNull());
    EXPECT_TRUE(rows.fieldByName(QStringLiteral("ZJ_MT_JE")).isNull());

    // The leader's ticket list at person level: one row per ticketed bill.
    click(window, QStringLiteral("带房丁"));
    db::Dataset &tickets = window.section(ReserveSumWindow::ticketSection())->dataset();
    QStringList listed = linesOf(tickets, {QStringLiteral("MT_ID"), QStringLiteral("ReseveClerk"), QStringLiteral("TP_DJ_C"), QStringLiteral("TP_SK_C")});
    listed.sort(); // one leader, one day: the list's order leaves the bills in any order
    // A walk-in shows 客订 in place of a clerk, and T4 shows the clerk followed by the rewarded
    // person's post. T3 has 0 in both flags because it belongs to the TP_BR columns.
    const QStringList expected{QStringLiteral("MT_ID=T1 ReseveClerk=D1 TP_DJ_C=1 TP_SK_C=0"),
                               QStringLiteral("MT_ID=T2 ReseveClerk=客订 TP_DJ_C=0 TP_SK_C=1"),
                               QStringLiteral("MT_ID=T3 ReseveClerk=M1 TP_DJ_C=0 TP_SK_C=0"),
                               QStringLiteral("MT_ID=T4 ReseveClerk=M1公主 TP_DJ_C=1 TP_SK_C=0")};
    EXPECT_EQ(listed.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

TEST_F(ReserveSumTest, CurrentDayCountsBillsInUseAndLeftButNotSettling)
{
    for (const auto &[id, state, money] : {std::tuple{"C1", "I", 100.0}, std::tuple{"C2", "S", 70.0}, std::tuple{"C3", "O", 10.0},
                                           std::tuple{"C4", "R", 5.0}}) {
        Bill b;
        // The current-day window takes its bills from Master, so the table has to be named here,
        // unlike in hisBill().
        b.table = QStringLiteral("Master");
        b.id = QString::fromLatin1(id);
        b.state = QString::fromLatin1(state);
        b.clerkNo = QStringLiteral("M1");
        // The money goes into food because this window sums consumption without any filter being
        // set.
        b.food = money;
        bill(b);
    }
    TfrmQueryCurReserveSum window;
    db::Dataset &rows = query(window);
    ASSERT_TRUE(locate(rows, QStringLiteral("经理甲")));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ZJ_ZJ_JE")).asFloat(), 110);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("ZJ_ZJ_RC")).asInteger(), 2);
}

TEST_F(ReserveSumTest, RowConditionsByClickedLevel)
{
    using ReserveSumStatements::billCondition;
    using ReserveSumStatements::Click;
    using ReserveSumStatements::ticketCondition;
    // A row holds the department codes of the three levels from the top down, then the person's
    // number and name.
    const ReserveSumRow staffRow{QStringLiteral("01"), QStringLiteral("0101"), QStringLiteral("010101"), QStringLiteral("M1"), QStringLiteral("经理甲")};
    // A clerk placed directly in a top department: the missing deeper levels repeat the code of
    // the last real one.
    const ReserveSumRow shallow{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("M1"), QStringLiteral("经理甲")};
    // A temporary reservation has the group code AA and no number, so the name is all that
    // identifies it. The quote in the name tests the escaping.
    const ReserveSumRow temporary{QStringLiteral("AA"), QStringLiteral("AA"), QStringLiteral("AA"), QString(), QStringLiteral("王'五")};
    const ReserveSumRow walkIns{QStringLiteral("BB"), QStringLiteral("BB"), QStringLiteral("BB"), QString(), QStringLiteral("散客")};
    struct Case
    {
        ReserveSumRow row;
        // The first value is the clicked level, counted from 0 at the top group; the second is
        // true when the row is a person and not a group.
        Click click;
        QString bills;
        QString tickets;
    };
    // A group normally matches by prefix. When a level only repeats the code above it, as in the
    // shallow row at levels 1 and 2, the bill condition becomes an equality, since '01%' would
    // also take in bills of 0101. A person without a number is matched by group code and name,
    // with the quote doubled, and walk-ins get an empty bill condition.
    const Case cases[] = {
        {staffRow, {0, false}, QStringLiteral("(DA_BuMenBianHao Like '01%' ESCAPE '\\')"), QStringLiteral("(DA_BuMenBianHao Like '01%' ESCAPE '\\')")},
        {staffRow, {1, false}, QStringLiteral("(DA_BuMenBianHao Like '0101%' ESCAPE '\\')"), QStringLiteral("(DA_BuMenBianHao Like '0101%' ESCAPE '\\')")},
        {shallow, {1, false}, QStringLiteral("(DA_BuMenBianHao='01')"), QStringLiteral("(DA_BuMenBianHao Like '01%' ESCAPE '\\')")},
        {staffRow, {2, false}, QStringLiteral("(DA_BuMenBianHao Like '010101%' ESCAPE '\\')"), QStringLiteral("(DA_BuMenBianHao Like '010101%' ESCAPE '\\')")},
        {shallow, {2, false}, QStringLiteral("(DA_BuMenBianHao='01')"), QStringLiteral("(DA_BuMenBianHao Like '01%' ESCAPE '\\')")},
        // A person at any depth: the person's own bills, by number, never by name.
        {shallow, {1, true}, QStringLiteral("(MT_ReserveClerkNo='M1')"), QStringLiteral("(MT_GongGuanLeaderNo='M1')")},
        {staffRow, {3, true}, QStringLiteral("(MT_ReserveClerkNo='M1')"), QStringLiteral("(MT_GongGuanLeaderNo='M1')")},
        {temporary, {1, true}, QStringLiteral("(DA_BuMenBianHao='AA' And IsNull(MT_ReserveClerk,'')=N'王''五')"), QStringLiteral("(MT_GongGuanLeaderNo='')")},
        {temporary, {0, false}, QStringLiteral("(DA_BuMenBianHao Like 'AA%' ESCAPE '\\')"), QStringLiteral("(DA_BuMenBianHao Like 'AA%' ESCAPE '\\')")},
        {walkIns, {0, false}, QString(), QStringLiteral("(DA_BuMenBianHao Like 'BB%' ESCAPE '\\')")},
        {walkIns, {3, true}, QString(), QStringLiteral("(MT_GongGuanLeaderNo='')")},
    };
    for (const Case &c : cases) {
        // All the cases share the two checks below, so the trace adds the row's name and level to
        // a failure.
        SCOPED_TRACE((c.row.name + QStringLiteral(" level ") + QString::number(c.click.level)).toStdString());
        EXPECT_EQ(billCondition(c.row, c.click), c.bills);
        EXPECT_EQ(ticketCondition(c.row, c.click), c.tickets);
    }
}

// Namesakes: two clerks called 张三 and a temporary reservation under the same name.
TEST_F(ReserveSumTest, APersonsBillListTakesThatRowsBillsAtEveryTreeDepth)
{
    // Removes what SetUp() wrote, so the tree starts with no departments and grows by one level
    // per pass of the loop below.
    exec(QStringLiteral("Delete From RS_BuMen"));
    exec(QStringLiteral("Delete From RS_DangAn"));
    const auto addBills = [this] {
        bill(hisBill(QStringLiteral("Z1"), QStringLiteral("S1"), 100));
        bill(hisBill(QStringLiteral("Z2"), QStringLiteral("S2"), 200));
        Bill temporary = hisBill(QStringLiteral("Z3"), QString(), 300);
        // With no clerk number but a name, Z3 is a temporary reservation, here under the same name
        // as the two clerks.
        temporary.clerkName = QStringLiteral("张三");
        bill(temporary);
        Bill walkIn = hisBill(QStringLiteral("Z4"), QString(), 400);
        walkIn.reserved = 0;
        bill(walkIn);
        // hisBill() wrote S1 and S2 as the names. After this update Z1, Z2 and Z3 all read 张三, and
        // only the clerk number tells them apart.
        exec(QStringLiteral("Update His_Master Set MT_ReserveClerk=N'张三' Where MT_ID In ('Z1','Z2')"));
    };
    addBills();
    struct Depth
    {
        int depth;
        QString code;
        QString name;
    };
    const Depth depths[] = {{1, QStringLiteral("01"), QStringLiteral("营销部")}, {2, QStringLiteral("0101"), QStringLiteral("一组")},
                            {3, QStringLiteral("010101"), QStringLiteral("一队")}};
    // No departments: only the temporary and walk-in groups.
    {
        TfrmQueryHisReserveSum window;
        db::Dataset &rows = query(window);
        EXPECT_EQ(window.treeDepth(), 0);
        // The two rows are those of Z3 and Z4. S1 and S2 are not on the staff list at this point,
        // so Z1 and Z2 get no row.
        EXPECT_EQ(rows.recordCount(), 2);
        click(window, QStringLiteral("散客"));
        EXPECT_EQ(bills(window), QStringList{QStringLiteral("MT_ID=Z4 RoomNo=V01 TiChengJinE=400")});
        click(window, QStringLiteral("张三"));
        // Only Z3 may be listed: a search by name alone would also bring Z1 and Z2, which carry
        // the same name.
        EXPECT_EQ(bills(window), QStringList{QStringLiteral("MT_ID=Z3 RoomNo=V01 TiChengJinE=300")});
    }
    for (const Depth &d : depths) {
        SCOPED_TRACE(d.depth);
        // Departments add up from pass to pass: in the third one 01, 0101 and 010101 all exist,
        // and the depth follows the deepest.
        department(d.code, d.name, d.depth, d.depth);
        // The clerks are written again in each pass so that they always belong to the newest,
        // deepest department.
        exec(QStringLiteral("Delete From RS_DangAn"));
        staff(QStringLiteral("S1"), QStringLiteral("张三"), d.code, 3);
        staff(QStringLiteral("S2"), QStringLiteral("张三"), d.code, 3);
        TfrmQueryHisReserveSum window;
        db::Dataset &rows = query(window);
        EXPECT_EQ(window.treeDepth(), d.depth);
        // Locating by name could stop at S1 or at the temporary reservation, so the number is
        // used.
        ASSERT_TRUE(rows.locate(QStringLiteral("DA_ID"), QStringLiteral("S2")));
        controls::GroupedGrid *grid = window.section(ReserveSumWindow::summarySection())->groupedGrid();
        // Click S2's row: the grid row of dataset row `rows.currentIndex()`.
        const int wanted = rows.currentIndex();
        QTreeWidgetItem *person = nullptr;
        for (QTreeWidgetItemIterator it(grid); *it; ++it) {
            // The grid mixes group rows with person rows, so the item is found through its dataset
            // row. click() would not do, as it takes the first 张三 it meets.
            if (controls::GroupedGrid::rowOf(*it) == wanted)
                person = *it;
        }
        ASSERT_TRUE(person);
        // Groups take levels 0 to depth - 1 and the person comes right below them: with three
        // departments the groups are 0, 1 and 2 and the person is 3.
        EXPECT_EQ(grid->levelOf(person), d.depth);
        grid->setCurrentItem(person);
        emit grid->itemClicked(person, 0);
        EXPECT_EQ(bills(window), QStringList{QStringLiteral("MT_ID=Z2 RoomNo=V01 TiChengJinE=200")});
        // The top group: every bill of the department's clerks.
        click(window, QStringLiteral("一级部门: 营销部"));
        EXPECT_EQ(window.clickedLevel(), 0);
        // Z3 and Z4 stay out, as they belong to the temporary and walk-in groups and not to this
        // department.
        EXPECT_EQ(bills(window), (QStringList{QStringLiteral("MT_ID=Z1 RoomNo=V01 TiChengJinE=100"),
                                              QStringLiteral("MT_ID=Z2 RoomNo=V01 TiChengJinE=200")}));
    }
}

TEST_F(ReserveSumTest, DetailChoiceListsTheLastClickAgainWithoutANewSummary)
{
    bill(hisBill(QStringLiteral("H1"), QStringLiteral("M1"), 1000));
    Bill continued = hisBill(QStringLiteral("H2"), QStringLiteral("M1"), 200);
    continued.continued = 1;
    bill(continued);
    Bill model = hisBill(QStringLiteral("H3"), QStringLiteral("M1"), 500);
    model.rewardNo = QStringLiteral("MO");
    bill(model);

    TfrmQueryHisReserveSum window;
    // Before any query the choice lists nothing.
    window.filterBar()->setIndex(ReserveSumWindow::detailFilter(), 2);
    // The dataset must still be closed: changing the choice with no click to repeat must not open
    // the list.
    EXPECT_FALSE(window.section(ReserveSumWindow::billSection())->dataset().isActive());
    // Back to the first choice, which does not restrict by post, so that the click below lists all
    // three bills.
    window.filterBar()->setIndex(ReserveSumWindow::detailFilter(), 0);

    query(window);
    click(window, QStringLiteral("经理甲"));
    // The asterisk after the room number marks H2 as a continued bill.
    EXPECT_EQ(bills(window), (QStringList{QStringLiteral("MT_ID=H1 RoomNo=V01 TiChengJinE=1000"),
                                          QStringLiteral("MT_ID=H2 RoomNo=V01* TiChengJinE=200"),
                                          QStringLiteral("MT_ID=H3 RoomNo=V01 TiChengJinE=500")}));
    // Written after the summary was read, this bill shows which of the two is fetched again: the
    // bill list must include it, the summary must not.
    Bill late = hisBill(QStringLiteral("H9"), QStringLiteral("M1"), 1);
    late.rewardNo = QStringLiteral("MO");
    bill(late);
    window.filterBar()->setIndex(ReserveSumWindow::detailFilter(), 2); // 模特
    EXPECT_EQ(bills(window), (QStringList{QStringLiteral("MT_ID=H3 RoomNo=V01 TiChengJinE=500"),
                                          QStringLiteral("MT_ID=H9 RoomNo=V01 TiChengJinE=1")}));
    db::Dataset &summary = window.section(ReserveSumWindow::summarySection())->dataset();
    ASSERT_TRUE(locate(summary, QStringLiteral("经理甲")));
    // A second summary query would have given 500 + 1 = 501.
    EXPECT_EQ(summary.fieldByName(QStringLiteral("ZJ_MT_JE")).asFloat(), 500) << "the summary was not asked again";
    window.filterBar()->setIndex(ReserveSumWindow::detailFilter(), 1); // 本人
    // These are H1 and H2: a continued bill is listed even though the summary's count leaves it
    // out.
    EXPECT_EQ(bills(window).size(), 2);
}

TEST_F(ReserveSumTest, NamesWithQuotesAndAnEmptyRangeGiveEmptyListsNotErrors)
{
    // The number holds a quote as well as the name, because a click on a person searches by number
    // and would not test the name alone.
    staff(QStringLiteral("Q'1"), QStringLiteral("O'Brien"), QStringLiteral("010101"), 3);
    Bill quoted = hisBill(QStringLiteral("Q1"), QStringLiteral("Q'1"), 10);
    quoted.clerkName = QStringLiteral("O'Brien");
    bill(quoted);
    TfrmQueryHisReserveSum window;
    db::Dataset &rows = query(window);
    ASSERT_TRUE(locate(rows, QStringLiteral("O'Brien")));
    click(window, QStringLiteral("O'Brien"));
    EXPECT_EQ(bills(window), QStringList{QStringLiteral("MT_ID=Q1 RoomNo=V01 TiChengJinE=10")});
    EXPECT_TRUE(messages->texts().isEmpty());

    // The range starts after it ends, so no bill can fall into it.
    window.filterBar()->setDates(ReserveSumWindow::dateFilter(), QDate(2026, 12, 31), QDate(2026, 12, 1));
    db::Dataset &none = query(window);
    // Without bills in the range, the clerk's row drops out of the summary, as for any staff
    // member with neither bills nor tickets.
    EXPECT_FALSE(locate(none, QStringLiteral("O'Brien")));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(ReserveSumTest, SummaryExportKeepsItsBandAndGroupRows)
{
    bill(hisBill(QStringLiteral("H1"), QStringLiteral("M1"), 1000));
    Bill model = hisBill(QStringLiteral("H3"), QStringLiteral("M1"), 500);
    model.rewardNo = QStringLiteral("MO");
    bill(model);
    TfrmQueryHisReserveSum window;
    query(window);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("汇总.xlsx"));
    // While this object lives it answers the request for a file name, so the export runs without a
    // dialog. The lambda holds a reference to file, which is declared earlier and so outlives it.
    controls::SaveFileNameScope answer([&file](QWidget *, const QString &) { return file; });
    window.button(QStringLiteral("&H.导出汇总"))->click();

    const QHash<QString, Cell> cells = readSheet(file);
    // A cell that was not written yields an empty value, so the comparison fails instead of the
    // lookup.
    const auto at = [&cells](const char *reference) { return cells.value(QString::fromLatin1(reference)).value; };
    // Three header rows: 业  绩 over 小计 over 金额; 台  票 over its captions; 订房人 under 分组.
    EXPECT_EQ(at("B1"), QStringLiteral("业  绩"));
    EXPECT_EQ(at("B2"), QStringLiteral("小计"));
    EXPECT_EQ(at("B3"), QStringLiteral("金额"));
    EXPECT_EQ(at("A2"), QStringLiteral("分组"));
    EXPECT_EQ(at("A3"), QStringLiteral("订房人"));
    EXPECT_EQ(at("Q2"), QStringLiteral("台  票"));
    const QStringList merged = readMergedRanges(file);
    // The first band spans the 15 columns B to P and its 小计 part the three columns B to D; 台  票
    // follows with the seven columns Q to W.
    EXPECT_TRUE(merged.contains(QStringLiteral("B1:P1"))) << merged.join(u' ').toStdString();
    EXPECT_TRUE(merged.contains(QStringLiteral("B2:D2")));
    EXPECT_TRUE(merged.contains(QStringLiteral("Q2:W2")));
    // The person under the group rows of the three levels with their sums.
    int person = 4;
    // Data starts at row 4, below the three header rows. The limit of 40 ends the search if the
    // person is missing, and the comparisons below then fail.
    while (person < 40 && cells.value(QStringLiteral("A%1").arg(person)).value != QStringLiteral("经理甲"))
        ++person;
    const auto cell = [&cells](char column, int row) { return cells.value(QStringLiteral("%1%2").arg(QLatin1Char(column)).arg(row)); };
    // The three group rows stand directly above the person: level one at person - 3, level two at
    // person - 2, level three at person - 1.
    EXPECT_EQ(cell('A', person - 3).value, QStringLiteral("一级部门: 营销部"));
    // The group row carries the sum of its bills, 1000 + 500.
    EXPECT_EQ(cell('B', person - 3).value, QStringLiteral("1500"));
    // Sums have to be stored as numbers, not text, so that a spreadsheet can calculate with them.
    EXPECT_EQ(cell('B', person - 3).type, QStringLiteral("n"));
    EXPECT_EQ(cell('A', person - 1).value, QStringLiteral("三级部门: 一队"));
    // Column H holds the 500 of H3, credited to the model MO.
    EXPECT_EQ(cell('H', person).value, QStringLiteral("500"));
}

TEST_F(ReserveSumTest, AFailedSummaryIsReportedAndGivesTheCursorBack)
{
    bill(hisBill(QStringLiteral("H1"), QStringLiteral("M1"), 1000));
    TfrmQueryHisReserveSum window;
    exec(QStringLiteral("Drop Table RS_BuMen")); // the depth cannot be read
    // Called directly, because query() would count the expected message as a failure.
    window.runQuery();
    EXPECT_EQ(messages->texts().size(), 1) << "the standard error message";
    // Qt returns null when no override cursor is set, so this also fails if the cursor was set
    // more often than restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    EXPECT_FALSE(window.section(ReserveSumWindow::summarySection())->dataset().isActive());
    // Clicks and exports without a summary do nothing.
    window.showGroupDetail();
    // There is no row to click, so the detail step was called directly; both lists must stay
    // closed.
    EXPECT_FALSE(window.section(ReserveSumWindow::billSection())->dataset().isActive());
    EXPECT_FALSE(window.section(ReserveSumWindow::ticketSection())->dataset().isActive());
}

TEST_F(ReserveSumTest, AFailedQueryAfterAGoodOneLeavesTheSummaryAsItWas)
{
    bill(hisBill(QStringLiteral("H1"), QStringLiteral("M1"), 1000));
    TfrmQueryHisReserveSum window;
    db::Dataset &summary = query(window);
    ASSERT_TRUE(locate(summary, QStringLiteral("经理甲")));
    // Both sizes are noted before the failure, so the dataset and the grid can each be compared
    // with their own earlier state.
    const int rows = summary.recordCount();
    const int shown = window.section(ReserveSumWindow::summarySection())->groupedGrid()->topLevelItemCount();
    // Without this check, a grid that had been empty from the start would pass the comparison at
    // the end.
    ASSERT_GT(shown, 0);
    exec(QStringLiteral("Drop Table RS_BuMen")); // the depth cannot be read
    window.runQuery();
    EXPECT_EQ(messages->texts().size(), 1) << "the standard error message";
    // summary still refers to the window's dataset, so this shows that the failed run neither
    // closed nor emptied it.
    EXPECT_EQ(summary.recordCount(), rows);
    EXPECT_TRUE(locate(summary, QStringLiteral("经理甲")));
    EXPECT_EQ(window.section(ReserveSumWindow::summarySection())->groupedGrid()->topLevelItemCount(), shown);
}

} // namespace
