// The reservation ranking by clerk, current day and closed days, driven as a user would: the
// ranking and its scope, the paged chart, the bill list of the ranked clerk and the drill-down.
#include "support/BillsFixture.h"

#include "controls/BandedResultGrid.h"
#include "controls/MaskDate.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "statistics/frmQueryCurReserveAndFree.h"
#include "statistics/frmQueryHisReserve.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using controls::QueryWindow;

class ReserveRankingTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        exec(QStringLiteral("insert into OK_Room (R_No, R_RoomType, R_CountSales) values "
                            "('V01', 0, 1), ('V02', 0, 1), ('B01', 1, 1), ('L01', 2, 1)"));
        exec(QStringLiteral("insert into PayWay (PW_No, PW_Name, PW_NotSum) values "
                            "('01', N'现金', 0), ('03', N'银_行卡', 0), ('04', N'支付宝', 0)"));
    }

    void clerk(const QString &id, const QString &name, int staffClass, const QString &department = {},
               const QString &post = {})
    {
        exec(QStringLiteral("insert into RS_DangAn (DA_ID, DA_XingMing, DA_YuanGongFenLei, DA_BuMenBianHao, DA_ZhiWu) "
                            "values (%1, %2, %3, %4, %5)")
                 .arg(db::sqlQuote(id), db::sqlQuote(name), QString::number(staffClass),
                      department.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(department),
                      post.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(post)));
    }

    struct Bill
    {
        QString id;
        QString state = QStringLiteral("O");
        QString clerkNo;
        QString clerkName;
        double food = 0;
        QString room = QStringLiteral("V01");
        int continued = 0;
        int reserved = 1;
        QString date = QLatin1String(BusinessDate);
    };
    void bill(const QString &table, const Bill &b)
    {
        exec(QStringLiteral("insert into %1 (MT_ID, R_No, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveClerkNo, MT_ReserveClerk, "
                            "MT_ReserveClerks, MT_ContinueConsume, MT_FoodMoney, MT_LowLimitMoney, MT_GuestName, "
                            "MT_CheckInDateTime) values (%2, %3, %4, %5, %6, %7, %8, %8, %9, %10, 300, N'张先生', %11)")
                 .arg(table, db::sqlQuote(b.id), db::sqlQuote(b.room), db::sqlQuote(b.date), db::sqlQuote(b.state),
                      QString::number(b.reserved), b.clerkNo.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(b.clerkNo),
                      b.clerkName.isEmpty() ? QStringLiteral("NULL") : db::sqlQuote(b.clerkName), QString::number(b.continued),
                      QString::number(b.food), db::sqlQuote(b.date + QStringLiteral(" 21:05:09"))));
    }

    struct Line
    {
        QString flag;
        QString foodNo;
        double price = 0;
        double quantity = 1;
        int autoFreed = 0;
        int freeType = 0;
        int flower = 0;
        int withdrawal = 0;
    };
    void line(const QString &table, const QString &billId, const Line &l)
    {
        exec(QStringLiteral("insert into %1 (MT_ID, FD_No, F_Flag, F_Price, F_Quantity, F_AutoFreed, F_FreeType, F_FlowerFlag, "
                            "F_CXMT_TiXianFlag) values (%2, %3, %4, %5, %6, %7, %8, %9, %10)")
                 .arg(table, db::sqlQuote(billId), db::sqlQuote(l.foodNo), db::sqlQuote(l.flag), QString::number(l.price),
                      QString::number(l.quantity), QString::number(l.autoFreed), QString::number(l.freeType),
                      QString::number(l.flower), QString::number(l.withdrawal)));
    }

    static db::Dataset &bills(QueryWindow &window) { return window.section(QStringLiteral("bills"))->dataset(); }

    // The values of one field over the rows of a dataset, as text.
    static QStringList column(const db::Dataset &rows, const QString &field)
    {
        QStringList values;
        const int index = rows.fieldIndex(field);
        for (int row = 0; rows.isActive() && row < rows.recordCount(); ++row)
            values << rows.valueAt(row, index).toString();
        return values;
    }

    // The shown field names of a banded result (those of three parts), in order.
    static QStringList aliases(const db::Dataset &rows)
    {
        QStringList names;
        for (const db::FieldDef &def : rows.fieldDefs()) {
            if (def.name.count(u'_') >= 2)
                names << def.name;
        }
        return names;
    }

    static void choose(QueryWindow &window, const QString &filter, int index)
    {
        window.filterBar()->radioGroup(filter)->buttons().at(index)->click();
    }

    static controls::QueryChartView *chart(QueryWindow &window) { return window.section(QStringLiteral("chart"))->chart(); }
};

TEST_F(ReserveRankingTest, CountsReservedAndArrivedRoomsAndAllConsumption)
{
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3);
    bill(QStringLiteral("Master"), {QStringLiteral("K1"), QStringLiteral("I"), QStringLiteral("A1"), QStringLiteral("王经理"), 100});
    bill(QStringLiteral("Master"), {QStringLiteral("K2"), QStringLiteral("R"), QStringLiteral("A1"), QStringLiteral("王经理"), 50});
    bill(QStringLiteral("Master"), {QStringLiteral("K3"), QStringLiteral("C"), QStringLiteral("A1"), QStringLiteral("王经理"), 200});
    Bill continued{QStringLiteral("K4"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 300};
    continued.continued = 1;
    bill(QStringLiteral("Master"), continued);
    Bill walkIn{QStringLiteral("K5"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 1000};
    walkIn.reserved = 0;
    bill(QStringLiteral("Master"), walkIn);
    // A reserving clerk without a personnel file is in no ranking row.
    bill(QStringLiteral("Master"), {QStringLiteral("K6"), QStringLiteral("O"), QStringLiteral("X9"), QStringLiteral("无档案"), 900});

    TfrmQueryCurReserveAndFree window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("订房排行"));
    EXPECT_EQ(window.button(QStringLiteral("Q.查询")), nullptr) << "the current day ranks at open and on the chart choice";
    db::Dataset &ranking = window.dataset();
    ASSERT_EQ(ranking.recordCount(), 1) << window.lastStatement().toStdString();
    EXPECT_EQ(ranking.fieldByName(QStringLiteral("ReserveClerk")).asString(), QStringLiteral("王经理"));
    EXPECT_EQ(ranking.fieldByName(QStringLiteral("ReserveCount")).asInteger(), 2) << "I and R, not C nor the continued O";
    EXPECT_EQ(ranking.fieldByName(QStringLiteral("ArriveCount")).asInteger(), 1) << "I only";
    EXPECT_EQ(ranking.fieldByName(QStringLiteral("SumMoney")).asFloat(), 450.0) << "I, R and the continued O";
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(ReserveRankingTest, OperatorScopeRanksTheClassesItNames)
{
    const QStringList classes{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                              QStringLiteral("C4"), QStringLiteral("C5")};
    for (int c = 0; c < classes.size(); ++c) {
        clerk(classes[c], classes[c], c);
        bill(QStringLiteral("Master"), {QStringLiteral("K%1").arg(c), QStringLiteral("I"), classes[c], classes[c], 100.0 * (c + 1)});
    }
    const struct
    {
        int rights;
        QStringList ranked; // most consumption first
    } cases[] = {
        {0, {QStringLiteral("C5"), QStringLiteral("C4"), QStringLiteral("C3"), QStringLiteral("C2"), QStringLiteral("C1"), QStringLiteral("C0")}},
        {1, {QStringLiteral("C4"), QStringLiteral("C3"), QStringLiteral("C2")}},
        {2, {QStringLiteral("C1")}},
        {5, {QStringLiteral("C5"), QStringLiteral("C4"), QStringLiteral("C3"), QStringLiteral("C2"), QStringLiteral("C1"), QStringLiteral("C0")}},
    };
    for (const auto &c : cases) {
        sysset->QueryReserveRights = c.rights;
        TfrmQueryCurReserveAndFree window;
        EXPECT_EQ(column(window.dataset(), QStringLiteral("MT_ReserveClerkNo")), c.ranked) << "scope " << c.rights;
    }
}

TEST_F(ReserveRankingTest, BillListTakesTheRankedClerkByNumberAndNameExactly)
{
    clerk(QStringLiteral("E1"), QStringLiteral("员工甲"), 3);
    clerk(QStringLiteral("E2"), QStringLiteral("员工甲'乙"), 3); // a quote in the name
    clerk(QStringLiteral("E3"), QStringLiteral("员工甲"), 4); // a namesake
    bill(QStringLiteral("Master"), {QStringLiteral("K1"), QStringLiteral("O"), QStringLiteral("E1"), QStringLiteral("员工甲"), 300});
    bill(QStringLiteral("Master"), {QStringLiteral("K2"), QStringLiteral("O"), QStringLiteral("E2"), QStringLiteral("员工甲'乙"), 200, QStringLiteral("V02")});
    bill(QStringLiteral("Master"), {QStringLiteral("K3"), QStringLiteral("O"), QStringLiteral("E3"), QStringLiteral("员工甲"), 100, QStringLiteral("B01")});
    for (const QString &id : {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")})
        line(QStringLiteral("Folio"), id, {QStringLiteral("N"), QStringLiteral("F01"), 10});

    TfrmQueryCurReserveAndFree window;
    ASSERT_EQ(column(window.dataset(), QStringLiteral("MT_ReserveClerkNo")),
              (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}));
    const QStringList expected[] = {{QStringLiteral("V01")}, {QStringLiteral("V02")}, {QStringLiteral("B01")}};
    for (int row = 0; row < 3; ++row) {
        window.dataset().setCurrentIndex(row); // a move in the ranking grid
        EXPECT_EQ(column(bills(window), QStringLiteral("基本信息_房台_N")), expected[row]) << "ranking row " << row;
    }
}

TEST_F(ReserveRankingTest, CurrentBillListShowsGiftsTopUpsAndTheWaysThatTookMoney)
{
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3, {}, QStringLiteral("经理"));
    bill(QStringLiteral("Master"), {QStringLiteral("D0000001234"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 500});
    Bill walkIn{QStringLiteral("D0000001235"), QStringLiteral("I"), QStringLiteral("A1"), QStringLiteral("王经理"), 80, QStringLiteral("V02")};
    walkIn.reserved = 0;
    bill(QStringLiteral("Master"), walkIn);
    // Only flower lines: the current list leaves the bill out.
    bill(QStringLiteral("Master"), {QStringLiteral("D0000001236"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 0, QStringLiteral("B01")});
    const QString folio = QStringLiteral("Folio");
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("N"), QStringLiteral("F01"), 250, 2});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("F"), QStringLiteral("F01"), 10, 3, 1, 0});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("F"), QStringLiteral("F01"), 20, 1, 0, 0});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("F"), QStringLiteral("F01"), 30, 1, 0, 1});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("F"), QStringLiteral("F01"), 40, 1, 0, 2});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("F"), QStringLiteral("F01"), 50, 1, 0, 3});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("F"), QStringLiteral("F01"), 99, 1, 0, 0, 1}); // a flower gift
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("P"), QStringLiteral("01"), 300});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("P"), QStringLiteral("03"), 200});
    line(folio, QStringLiteral("D0000001234"), {QStringLiteral("P"), QStringLiteral("03"), 70, 1, 0, 0, 0, 1}); // withdrawn
    line(folio, QStringLiteral("D0000001235"), {QStringLiteral("N"), QStringLiteral("F01"), 80});
    line(folio, QStringLiteral("D0000001236"), {QStringLiteral("N"), QStringLiteral("F09"), 120, 1, 0, 0, 1});
    line(folio, QStringLiteral("D0000001236"), {QStringLiteral("P"), QStringLiteral("04"), 120, 1, 0, 0, 1});
    exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_CRMoney, VCD_IfWriteOff, VCD_SysDate, VCD_FolioMasterID) "
                        "values (1, 1, 'C', 1000, 0, '2026-12-12', 'D0000001234'), (2, 1, 'C', 500, 1, '2026-12-12', 'D0000001234'), "
                        "(3, 1, 'C', 700, 0, '2026-12-11', 'D0000001234'), (4, 1, 'D', 300, 0, '2026-12-12', 'D0000001234')"));

    TfrmQueryCurReserveAndFree window;
    db::Dataset &list = bills(window);
    ASSERT_TRUE(list.isActive());
    EXPECT_EQ(aliases(list),
              (QStringList{QStringLiteral("基本信息_主单_N"), QStringLiteral("基本信息_房台_N"), QStringLiteral("N_状态_N"),
                           QStringLiteral("N_续台_N"), QStringLiteral("N_订房人_N"), QStringLiteral("N_部门_N"),
                           QStringLiteral("N_返房人_N"), QStringLiteral("N_开台_N"), QStringLiteral("N_离台_N"),
                           QStringLiteral("N_折扣人_N"), QStringLiteral("N_房费_N"), QStringLiteral("N_房费外_Y"),
                           QStringLiteral("N_自动送_Y"), QStringLiteral("N_经理送_Y"), QStringLiteral("N_送存酒_Y"),
                           QStringLiteral("N_卡赠_Y"), QStringLiteral("N_充值送_Y"), QStringLiteral("N_会员充值_Y"),
                           QStringLiteral("N_消费额_Y"), QStringLiteral("N_折扣_Y"), QStringLiteral("N_补低消_Y"),
                           QStringLiteral("N_应收金额_Y"), QStringLiteral("N_现金_Y"), QStringLiteral("N_银＿行卡_Y"),
                           QStringLiteral("N_收款合计_Y"), QStringLiteral("N_不提成消费_Y"), QStringLiteral("N_提成额_Y"),
                           QStringLiteral("N_会员卡号_N"), QStringLiteral("N_持卡人_N")}))
        << "支付宝 took only flower money: no column";
    ASSERT_EQ(list.recordCount(), 2);
    EXPECT_EQ(column(list, QStringLiteral("基本信息_主单_N")), (QStringList{QStringLiteral("0001234"), QStringLiteral("0001235")}));
    EXPECT_EQ(column(list, QStringLiteral("N_订房人_N")), (QStringList{QStringLiteral("王经理 经理"), QStringLiteral("客订")}));
    EXPECT_EQ(column(list, QStringLiteral("N_状态_N")), (QStringList{QStringLiteral("已离台"), QStringLiteral("消费中")}));
    EXPECT_EQ(column(list, QStringLiteral("N_开台_N")).first(), QStringLiteral("21:05:09"));
    list.setCurrentIndex(0);
    const struct
    {
        const char *field;
        double value;
    } sums[] = {{"N_自动送_Y", 30}, {"N_经理送_Y", 20}, {"N_送存酒_Y", 30}, {"N_卡赠_Y", 40}, {"N_充值送_Y", 50},
                {"N_会员充值_Y", 1000}, {"N_现金_Y", 300}, {"N_银＿行卡_Y", 200}, {"N_房费_N", 300}};
    for (const auto &sum : sums)
        EXPECT_EQ(list.fieldByName(QString::fromUtf8(sum.field)).asFloat(), sum.value) << sum.field;

    // 房费 has no footer sum; the way's column does.
    const controls::BandedLayout &layout = window.section(QStringLiteral("bills"))->grid()->layout();
    for (const controls::BandedColumn &c : layout.columns) {
        if (c.caption == QStringLiteral("房费")) {
            EXPECT_FALSE(c.footerSum);
        }
        if (c.caption == QStringLiteral("银_行卡")) {
            EXPECT_TRUE(c.footerSum);
        }
    }
}

TEST_F(ReserveRankingTest, HistoryListKeepsBillsWithoutLinesAndDetectsWaysOverTheClerksBills)
{
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3);
    clerk(QStringLiteral("B1"), QStringLiteral("李经理"), 3);
    Bill first{QStringLiteral("H0000000001"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 500, QStringLiteral("V02")};
    first.date = QStringLiteral("2026-12-10");
    bill(QStringLiteral("His_Master"), first);
    Bill bare{QStringLiteral("H0000000002"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 0, QStringLiteral("V01")};
    bare.date = QStringLiteral("2026-12-11");
    bill(QStringLiteral("His_Master"), bare);
    Bill outside{QStringLiteral("H0000000003"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 100};
    outside.date = QStringLiteral("2026-12-01");
    bill(QStringLiteral("His_Master"), outside);
    Bill other{QStringLiteral("H0000000004"), QStringLiteral("O"), QStringLiteral("B1"), QStringLiteral("李经理"), 100};
    other.date = QStringLiteral("2026-12-11");
    bill(QStringLiteral("His_Master"), other);
    line(QStringLiteral("His_Folio"), QStringLiteral("H0000000001"), {QStringLiteral("P"), QStringLiteral("01"), 500});
    line(QStringLiteral("His_Folio"), QStringLiteral("H0000000003"), {QStringLiteral("P"), QStringLiteral("03"), 100});
    line(QStringLiteral("His_Folio"), QStringLiteral("H0000000004"), {QStringLiteral("P"), QStringLiteral("04"), 100});

    TfrmQueryHisReserve window;
    EXPECT_EQ(window.filterBar()->beginDateBox(QStringLiteral("dates"))->date(), QDate(2026, 12, 11));
    EXPECT_EQ(window.filterBar()->endDateBox(QStringLiteral("dates"))->date(), QDate(2026, 12, 11));
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 10), QDate(2026, 12, 11));
    window.button(QStringLiteral("Q.查询"))->click();
    ASSERT_EQ(column(window.dataset(), QStringLiteral("MT_ReserveClerkNo")), (QStringList{QStringLiteral("A1"), QStringLiteral("B1")}));
    db::Dataset &list = bills(window);
    EXPECT_EQ(column(list, QStringLiteral("基本信息_主单_N")),
              (QStringList{QStringLiteral("H0000000001"), QStringLiteral("H0000000002")}))
        << "full numbers by date, the bill without lines kept";
    EXPECT_EQ(column(list, QStringLiteral("N_客人名_N")), (QStringList{QStringLiteral("张先生"), QStringLiteral("张先生")}));
    EXPECT_EQ(column(list, QStringLiteral("N_现金_Y")), (QStringList{QStringLiteral("500"), QStringLiteral("0")}));
    EXPECT_LT(list.fieldIndex(QStringLiteral("N_银＿行卡_Y")), 0) << "paid outside the range";
    EXPECT_LT(list.fieldIndex(QStringLiteral("N_支付宝_Y")), 0) << "paid on another clerk's bill";
}

TEST_F(ReserveRankingTest, DatabaseErrorInTheBillListShowsTheMessageAndLeavesTheListEmpty)
{
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3);
    clerk(QStringLiteral("B1"), QStringLiteral("李经理"), 3);
    bill(QStringLiteral("Master"), {QStringLiteral("K1"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 900});
    bill(QStringLiteral("Master"), {QStringLiteral("K2"), QStringLiteral("O"), QStringLiteral("B1"), QStringLiteral("李经理"), 100});
    line(QStringLiteral("Folio"), QStringLiteral("K1"), {QStringLiteral("N"), QStringLiteral("F01"), 900});
    line(QStringLiteral("Folio"), QStringLiteral("K2"), {QStringLiteral("N"), QStringLiteral("F01"), 100});

    TfrmQueryCurReserveAndFree window;
    ASSERT_EQ(bills(window).recordCount(), 1);
    sysset->acOkSys.injectGeneralFailure(100, 0, db::DbErrorKind::Database); // every statement of the move
    window.dataset().setCurrentIndex(1);
    sysset->acOkSys.injectGeneralFailure(0);
    EXPECT_EQ(messages->messages.size(), 1) << "the standard message";
    EXPECT_FALSE(bills(window).isActive()) << "no half-filled list";
    EXPECT_EQ(window.dataset().recordCount(), 2) << "the ranking stays";
}

TEST_F(ReserveRankingTest, EmptyRankingShowsItsTextAndLeavesTheBillListEmpty)
{
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3);
    bill(QStringLiteral("Master"), {QStringLiteral("K1"), QStringLiteral("I"), QString(), QString(), 100}); // no clerk number

    TfrmQueryCurReserveAndFree window;
    EXPECT_EQ(window.dataset().recordCount(), 0);
    EXPECT_FALSE(bills(window).isActive());
    EXPECT_TRUE(window.section(QStringLiteral("bills"))->grid()->layout().columns.isEmpty());
    chart(window)->clickPoint(0);
    EXPECT_FALSE(bills(window).isActive()) << "a click on an empty chart does nothing";
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(ReserveRankingTest, ShowCountPagesTheChartAndABarOnPageTwoListsItsClerk)
{
    for (int c = 1; c <= 7; ++c) {
        const QString id = QStringLiteral("S%1").arg(c);
        clerk(id, QStringLiteral("员工%1").arg(c), 3);
        const QString billId = QStringLiteral("K%1").arg(c);
        bill(QStringLiteral("Master"), {billId, QStringLiteral("O"), id, QStringLiteral("员工%1").arg(c), 1000.0 - 100 * c});
        line(QStringLiteral("Folio"), billId, {QStringLiteral("N"), QStringLiteral("F01"), 10});
    }
    TfrmQueryCurReserveAndFree window;
    window.show();
    QPushButton *up = window.section(QStringLiteral("chart"))->previousPageButton();
    QPushButton *down = window.section(QStringLiteral("chart"))->nextPageButton();
    ASSERT_TRUE(up && down);
    EXPECT_EQ(window.filterBar()->lowBox(QStringLiteral("showCount"))->value(), 10);
    EXPECT_EQ(chart(window)->categories().size(), 7) << "every clerk on one page until the count is changed";
    down->click();
    EXPECT_EQ(chart(window)->pages().currentPage(), 0);

    window.filterBar()->lowBox(QStringLiteral("showCount"))->setValue(3);
    EXPECT_EQ(chart(window)->categories(), (QStringList{QStringLiteral("员工1"), QStringLiteral("员工2"), QStringLiteral("员工3")}));
    up->click();
    EXPECT_EQ(chart(window)->pages().currentPage(), 0) << "上页 stops at the first page";
    down->click();
    EXPECT_EQ(chart(window)->categories(), (QStringList{QStringLiteral("员工4"), QStringLiteral("员工5"), QStringLiteral("员工6")}));
    chart(window)->clickPoint(1); // 员工5
    EXPECT_EQ(window.dataset().currentIndex(), 4);
    EXPECT_EQ(column(bills(window), QStringLiteral("基本信息_主单_N")), QStringList{QStringLiteral("K5")});
    down->click();
    down->click();
    EXPECT_EQ(chart(window)->pages().currentPage(), 2) << "下页 stops at the last page";
    EXPECT_EQ(chart(window)->categories(), QStringList{QStringLiteral("员工7")});

    window.filterBar()->lowBox(QStringLiteral("showCount"))->setValue(0);
    EXPECT_EQ(chart(window)->categories().size(), 7) << "0 shows one page";
    EXPECT_EQ(chart(window)->pages().pageCount(), 1);
}

TEST_F(ReserveRankingTest, ChartValueChoiceRanksAgainAndDrawsItsSeries)
{
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3);
    clerk(QStringLiteral("B1"), QStringLiteral("李经理"), 3);
    bill(QStringLiteral("Master"), {QStringLiteral("K1"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 900});
    bill(QStringLiteral("Master"), {QStringLiteral("K2"), QStringLiteral("O"), QStringLiteral("B1"), QStringLiteral("李经理"), 100});
    bill(QStringLiteral("Master"), {QStringLiteral("K3"), QStringLiteral("R"), QStringLiteral("B1"), QStringLiteral("李经理"), 0});

    TfrmQueryCurReserveAndFree window;
    EXPECT_EQ(chart(window)->chart()->title(), QStringLiteral("员工订房"));
    EXPECT_EQ(chart(window)->seriesTitles(), QStringList{QStringLiteral("消费金额")});
    EXPECT_EQ(chart(window)->values(0), (QList<double>{900, 100}));
    EXPECT_EQ(chart(window)->pointLabels(), (QStringList{"900", "100"})) << "close amounts are told apart by their values";

    // A room kind chosen now counts from the next ranking run, which the value choice starts.
    choose(window, QStringLiteral("rooms"), 2);
    EXPECT_EQ(window.dataset().recordCount(), 2);
    choose(window, QStringLiteral("chartValue"), 0);
    EXPECT_EQ(window.dataset().recordCount(), 0) << "no bar tables reserved";
    choose(window, QStringLiteral("rooms"), 0);
    choose(window, QStringLiteral("chartValue"), 1);
    choose(window, QStringLiteral("chartValue"), 0);
    EXPECT_EQ(chart(window)->seriesTitles(), QStringList{QStringLiteral("订房数量")});
    EXPECT_EQ(chart(window)->values(0), (QList<double>{1, 2}));
}

TEST_F(ReserveRankingTest, HistoryDepartmentNarrowsTheRankingAndRanksAgain)
{
    exec(QStringLiteral("insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) values ('01', N'营销部', 1), ('0101', N'一组', 2), "
                        "('02', N'公关部', 1)"));
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3, QStringLiteral("0101"));
    clerk(QStringLiteral("B1"), QStringLiteral("小红"), 2, QStringLiteral("02"));
    Bill a{QStringLiteral("H1"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 100, QStringLiteral("L01")};
    a.date = QStringLiteral("2026-12-11");
    bill(QStringLiteral("His_Master"), a);
    Bill b{QStringLiteral("H2"), QStringLiteral("O"), QStringLiteral("B1"), QStringLiteral("小红"), 200};
    b.date = QStringLiteral("2026-12-11");
    bill(QStringLiteral("His_Master"), b);

    TfrmQueryHisReserve window;
    ASSERT_EQ(window.dataset().recordCount(), 2);
    QComboBox *departments = window.filterBar()->listBox(QStringLiteral("department"));
    ASSERT_TRUE(departments);
    EXPECT_EQ(departments->itemText(0), QStringLiteral("<全部>"));
    EXPECT_EQ(departments->itemText(2), QStringLiteral("..一组"));
    window.filterBar()->setIndex(QStringLiteral("department"), 1); // 营销部 and the departments below it
    EXPECT_EQ(column(window.dataset(), QStringLiteral("MT_ReserveClerkNo")), QStringList{QStringLiteral("A1")});

    window.filterBar()->setIndex(QStringLiteral("department"), 0);
    choose(window, QStringLiteral("rooms"), 3); // 量贩
    window.button(QStringLiteral("Q.查询"))->click();
    EXPECT_EQ(column(window.dataset(), QStringLiteral("MT_ReserveClerkNo")), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(column(bills(window), QStringLiteral("基本信息_房台_N")), QStringList{QStringLiteral("L01")});

    // Empty dates or a begin after the end rank nobody, without a message.
    for (const auto &[begin, end] : {std::pair{QDate(), QDate()}, std::pair{QDate(2026, 12, 11), QDate(2026, 12, 10)}}) {
        window.filterBar()->setDates(QStringLiteral("dates"), begin, end);
        window.button(QStringLiteral("Q.查询"))->click();
        EXPECT_EQ(window.dataset().recordCount(), 0);
        EXPECT_FALSE(bills(window).isActive());
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(ReserveRankingTest, DoubleClickOpensTheBillWithTheTwinsHistoryFlagOnlyWithTheRight)
{
    clerk(QStringLiteral("A1"), QStringLiteral("王经理"), 3);
    bill(QStringLiteral("Master"), {QStringLiteral("K0000001"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 100});
    line(QStringLiteral("Folio"), QStringLiteral("K0000001"), {QStringLiteral("N"), QStringLiteral("F01"), 100});
    Bill closed{QStringLiteral("H0000001"), QStringLiteral("O"), QStringLiteral("A1"), QStringLiteral("王经理"), 100};
    closed.date = QStringLiteral("2026-12-11");
    bill(QStringLiteral("His_Master"), closed);

    QStringList opened;
    WindowOpener viewer;
    viewer.create = [](QWidget *owner) { return new QDialog(owner); };
    viewer.prepareWithOptions = [&](QDialog *, const QString &billId, const QVariantMap &options) {
        opened << billId + (options.value(BillViewerOptions::IsHistory).toBool() ? QStringLiteral(" history") : QStringLiteral(" current"));
    };
    WindowRegistry::registerWindow(QStringLiteral("TfrmViewMasterAndFolio"), viewer);
    ModalRunnerScope runner([](QDialog *) { return int(QDialog::Accepted); });

    const auto doubleClickFirstBill = [](QueryWindow &window) {
        window.show();
        QTableView *view = window.section(QStringLiteral("bills"))->grid()->view();
        const QRect cell = view->visualRect(view->model()->index(0, 3));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    };
    {
        TfrmQueryCurReserveAndFree current;
        doubleClickFirstBill(current);
    }
    EXPECT_TRUE(opened.isEmpty()) << "without right 62 nothing opens";

    sysset->Rights[62] = true;
    {
        TfrmQueryCurReserveAndFree current;
        doubleClickFirstBill(current);
        TfrmQueryHisReserve history;
        doubleClickFirstBill(history);
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("K0000001 current"), QStringLiteral("H0000001 history")}));
    WindowRegistry::unregisterWindow(QStringLiteral("TfrmViewMasterAndFolio"));
}

} // namespace
