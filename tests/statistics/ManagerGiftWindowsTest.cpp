// The managers' gift and discount windows driven as a user would: the tree, the room kinds, the
// period choices and the rows that the details follow.
#include "ManagerGiftFixture.h"

#include "controls/BandedResultGrid.h"
#include "controls/MaskDate.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QueryFilterTree.h"
#include "controls/QuerySectionView.h"
#include "statistics/frmQueryCurDayDiscount.h"
#include "statistics/frmQueryCurDayFree.h"
#include "statistics/frmQueryHisReserveAndFree.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString RoomKind = QStringLiteral("roomKind");

QStringList linesOf(controls::QueryWindow &window, const QString &section, const QList<int> &columns = {})
{
    controls::QuerySectionView *view = window.section(section);
    return view && view->dataset().isActive() ? shownRows(view->grid()->model(), columns) : QStringList();
}

QStringList barsOf(controls::QueryWindow &window, const QString &section)
{
    const controls::QueryChartView *chart = window.section(section)->chart();
    QStringList bars;
    const QStringList categories = chart->categories();
    const QList<double> values = chart->values(0);
    for (int i = 0; i < categories.size(); ++i)
        bars << categories.at(i) + u'=' + QString::number(values.value(i));
    return bars;
}

void choose(controls::QueryWindow &window, const QString &caption)
{
    QTreeWidgetItem *item = treeNode(*window.sideTree()->tree(), caption);
    ASSERT_NE(item, nullptr) << caption.toStdString();
    window.sideTree()->choose(item);
}

// Today's gifts: 甲 and 乙 on V01's bill K1 (with an automatic gift and an item beside them),
// 乙 on the bar table's K2, 丁 of 一组 on a cancelled bill K3 (any state counts).
class CurrentGiftsTest : public ManagerGiftFixture
{
protected:
    void SetUp() override
    {
        ManagerGiftFixture::SetUp();
        insert(QStringLiteral("Master"), {{"MT_ID", "K1"}, {"R_No", "V01"}, {"MT_Date", BusinessDate}, {"MT_State", "I"}});
        insert(QStringLiteral("Master"), {{"MT_ID", "K2"}, {"R_No", "B01"}, {"MT_Date", BusinessDate}, {"MT_State", "O"}});
        insert(QStringLiteral("Master"), {{"MT_ID", "K3"}, {"R_No", "V01"}, {"MT_Date", BusinessDate}, {"MT_State", "C"}});
        addGift(QStringLiteral("Folio"), QStringLiteral("K1"), QStringLiteral("啤酒"), 30, 2, QStringLiteral("G1"), QStringLiteral("甲"),
                QStringLiteral("2026-12-12 21:10:00"));
        addGift(QStringLiteral("Folio"), QStringLiteral("K1"), QStringLiteral("果盘"), 50, 1, QStringLiteral("G2"), QStringLiteral("乙"),
                QStringLiteral("2026-12-12 21:20:00"));
        insert(QStringLiteral("Folio"), {{"MT_ID", "K1"}, {"F_FoodName", "可乐"}, {"F_Flag", "F"}, {"F_Price", 10}, {"F_Quantity", 1},
                                         {"F_AutoFreed", 1}, {"F_FreeType", 0}});
        insert(QStringLiteral("Folio"), {{"MT_ID", "K1"}, {"F_FoodName", "啤酒"}, {"F_Flag", "N"}, {"F_Price", 30}, {"F_Quantity", 3},
                                         {"F_AutoFreed", 0}, {"F_FreeClerkNo", "G1"}});
        addGift(QStringLiteral("Folio"), QStringLiteral("K2"), QStringLiteral("花生"), 20, 3, QStringLiteral("G2"), QStringLiteral("乙"));
        addGift(QStringLiteral("Folio"), QStringLiteral("K3"), QStringLiteral("纸巾"), 5, 2, QStringLiteral("S1"), QStringLiteral("丁"));
    }
};

TEST_F(CurrentGiftsTest, TheWindowOpensOnEveryGiverWithTheFirstBillsGifts)
{
    TfrmQueryCurDayFree window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("当日经理赠送查询"));
    EXPECT_EQ(window.sideTree()->title(), QStringLiteral("选择部门或人员"));
    EXPECT_EQ(window.button(QStringLiteral("&Q.查询")), nullptr) << "the tree and the room kinds ask";
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"V01|3|110", "B01|3|60", "V01|2|10"}));
    EXPECT_EQ(barsOf(window, QStringLiteral("ranking")), (QStringList{"乙=110", "甲=60", "丁=10"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("lines")),
              (QStringList{"啤酒|30|2|份|60|21:10|甲|吧台", "果盘|50|1|份|50|21:20|乙|吧台"}))
        << "the manager gifts of K1, largest first; the automatic gift and the item are no manager gifts";

    window.dataset().setCurrentIndex(2);
    EXPECT_EQ(linesOf(window, QStringLiteral("lines"), {0, 4}), (QStringList{"纸巾|10"}));
}

TEST_F(CurrentGiftsTest, ATreeNodeNarrowsTheBillsAndTheirGiftsButNotTheRanking)
{
    TfrmQueryCurDayFree window;
    window.show();
    struct Case
    {
        const char *node;
        QStringList bills;
        QStringList firstBillGifts;
    };
    const Case cases[] = {
        {"G1|甲", {"V01|2|60"}, {"啤酒"}},                        // K1 given by two managers: his share only
        {"G2|乙", {"V01|1|50", "B01|3|60"}, {"果盘"}},
        {"0101|一组", {"V01|2|10"}, {"纸巾"}},
        {"01|营销部", {"V01|3|110", "B01|3|60", "V01|2|10"}, {"啤酒", "果盘"}}, // 一组 lies below 营销部
        {"02|后勤", {}, {}},
        {"|全部员工", {"V01|3|110", "B01|3|60", "V01|2|10"}, {"啤酒", "果盘"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        choose(window, QString::fromUtf8(c.node));
        EXPECT_EQ(shownRows(window.grid()->model()), c.bills);
        EXPECT_EQ(linesOf(window, QStringLiteral("lines"), {0}), c.firstBillGifts);
        EXPECT_EQ(barsOf(window, QStringLiteral("ranking")), (QStringList{"乙=110", "甲=60", "丁=10"}));
    }
}

TEST_F(CurrentGiftsTest, RoomKindsNarrowTheListAndTheRanking)
{
    TfrmQueryCurDayFree window;
    window.filterBar()->setIndex(RoomKind, 2);
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"B01|3|60"}));
    EXPECT_EQ(barsOf(window, QStringLiteral("ranking")), (QStringList{"乙=60"}));
    window.filterBar()->setIndex(RoomKind, 1);
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"V01|3|110", "V01|2|10"}));
    EXPECT_EQ(barsOf(window, QStringLiteral("ranking")), (QStringList{"甲=60", "乙=50", "丁=10"}));

    // 甲 gave nothing at the bar: no bill, and no gifts of a bill gone from the list.
    choose(window, QStringLiteral("G1|甲"));
    window.filterBar()->setIndex(RoomKind, 2);
    EXPECT_TRUE(shownRows(window.grid()->model()).isEmpty());
    EXPECT_FALSE(window.section(QStringLiteral("lines"))->dataset().isActive());
}

// Today's discounts: 甲 (01) on K1, 丁 (一组 below 01) on K2, 庚 (02) on K3; K4 without a
// discount, K5 by a name without a personnel file, K6 by a blank name.
class CurrentDiscountsTest : public ManagerGiftFixture
{
protected:
    void SetUp() override
    {
        ManagerGiftFixture::SetUp();
        const auto bill = [this](const char *id, const char *room, double rate, double money, const QVariant &clerkNo,
                                 const QVariant &clerkName) {
            insert(QStringLiteral("Master"), {{"MT_ID", id}, {"R_No", room}, {"MT_Date", BusinessDate}, {"MT_State", "O"},
                                              {"MT_DisRate", rate}, {"MT_DisMoney", money}, {"MT_DiscountClerkNo", clerkNo},
                                              {"MT_DiscountClerkName", clerkName}});
        };
        bill("K1", "V01", 0.9, 30, "G1", "甲");
        bill("K2", "B01", 0.8, 20, "S1", "丁");
        bill("K3", "V01", 0.95, 15, "H1", "庚");
        bill("K4", "V01", 1, 0, QVariant(), "");
        bill("K5", "B01", 0.98, 5, "T9", "临时");
        bill("K6", "V01", 0.99, 3, QVariant(), "  ");
    }
};

TEST_F(CurrentDiscountsTest, ANodeListsTheBillsOfItsDiscountersAndTheRankingSkipsEmptyNames)
{
    TfrmQueryCurDayDiscount window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("经理折扣查询"));
    EXPECT_EQ(barsOf(window, QStringLiteral("ranking")), (QStringList{"甲=30", "丁=20", "庚=15", "临时=5"}));
    struct Case
    {
        const char *node;
        QStringList bills;
    };
    const Case cases[] = {
        {"|全部员工", {"V01|0.9|30|甲", "B01|0.8|20|丁", "V01|0.95|15|庚"}},
        {"01|营销部", {"V01|0.9|30|甲", "B01|0.8|20|丁"}}, // and the departments below it
        {"0101|一组", {"B01|0.8|20|丁"}},
        {"H1|庚", {"V01|0.95|15|庚"}},
        {"0102|二组", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        choose(window, QString::fromUtf8(c.node));
        EXPECT_EQ(shownRows(window.grid()->model()), c.bills);
        EXPECT_EQ(barsOf(window, QStringLiteral("ranking")).size(), 4) << "the ranking ignores the tree";
    }
    window.filterBar()->setIndex(RoomKind, 2);
    EXPECT_EQ(barsOf(window, QStringLiteral("ranking")), (QStringList{"丁=20", "临时=5"})) << "the bar tables only";
}

// Closed days with reset day 5 and the business date 2017-03-03: this gift month runs from
// 2017-02-05, the one before from 2017-01-05 to 2017-02-04.
class PastGiftsTest : public ManagerGiftFixture
{
protected:
    void SetUp() override
    {
        ManagerGiftFixture::SetUp();
        exec(QStringLiteral("update Ok_SysPara set SP_Value='2017-03-03' where SP_Name='系统日期'"));
        sysset->GiftLimitResetDay = 5;
        const auto bill = [this](const char *id, const char *date, const char *room, int reserved, const QVariant &clerkNo,
                                 const QVariant &clerks) {
            insert(QStringLiteral("His_Master"), {{"MT_ID", id}, {"R_No", room}, {"MT_Date", date}, {"MT_State", "O"},
                                                  {"MT_ReserveFlag", reserved}, {"MT_ReserveClerkNo", clerkNo},
                                                  {"MT_ReserveClerks", clerks}, {"MT_ReserveClerkGroup", "营销部"}});
        };
        const QString his = QStringLiteral("His_Folio");
        bill("A1", "2017-01-04", "V01", 0, QVariant(), QVariant());
        addGift(his, QStringLiteral("A1"), QStringLiteral("红酒"), 100, 1, QStringLiteral("G1"), QStringLiteral("甲"));
        bill("A2", "2017-01-05", "V01", 0, QVariant(), QVariant());
        addGift(his, QStringLiteral("A2"), QStringLiteral("果盘"), 40, 1, QStringLiteral("G1"), QStringLiteral("甲"));
        bill("A3", "2017-02-04", "B01", 0, QVariant(), QVariant());
        addGift(his, QStringLiteral("A3"), QStringLiteral("花生"), 30, 2, QStringLiteral("G2"), QStringLiteral("乙"));
        bill("A4", "2017-02-05", "V01", 0, QVariant(), QVariant());
        addGift(his, QStringLiteral("A4"), QStringLiteral("啤酒"), 30, 2, QStringLiteral("G1"), QStringLiteral("甲"),
                QStringLiteral("2017-02-05 22:05:00"));
        addGift(his, QStringLiteral("A4"), QStringLiteral("果盘"), 50, 1, QStringLiteral("G2"), QStringLiteral("乙"));
        bill("A6", "2017-02-20", "V01", 1, "", "庚");
        addGift(his, QStringLiteral("A6"), QStringLiteral("果盘"), 50, 1, QStringLiteral("G1"), QStringLiteral("甲"),
                QStringLiteral("2017-02-20 21:00:00"));
        // An automatic gift that names 甲: listed among his lines, not in his total.
        insert(his, {{"MT_ID", "A6"}, {"F_FoodName", "可乐"}, {"F_Flag", "F"}, {"F_Price", 10}, {"F_Quantity", 1}, {"F_Monad", "罐"},
                     {"F_AutoFreed", 1}, {"F_FreeClerkNo", "G1"}, {"F_FreeClerkName", "甲"}, {"F_InputTime", "2017-02-20 21:30:00"}});
        bill("A5", "2017-03-02", "L01", 1, "H1", "丁,庚");
        addGift(his, QStringLiteral("A5"), QStringLiteral("啤酒"), 30, 1, QStringLiteral("G1"), QStringLiteral("甲"),
                QStringLiteral("2017-03-02 20:00:00"));
        const auto raise = [this](const char *clerk, const char *date, const char *key, double money, int cancelled, const char *flag) {
            insert(QStringLiteral("ClerkAddFree"), {{"C_No", clerk}, {"CAF_Date", date}, {"CAF_DateTime", QString::fromLatin1(date) + " 18:30:00"},
                                                    {"CAF_ZhangQi", key}, {"CAF_Money", money}, {"CAF_Flag", flag},
                                                    {"CAF_OperaterClerk", "财务"}, {"CAF_Canceled", cancelled}, {"CAF_Note", "加额"}});
        };
        raise("G1", "2017-02-10", "20172", 500, 0, "C");
        raise("G1", "2017-01-20", "20171", 300, 1, "C");
        raise("G1", "2017-03-02", "20172", 200, 0, "F"); // a stored-wine raise is listed too
        raise("G2", "2017-02-06", "20172", 100, 0, "C");
    }

    void query(TfrmQueryHisReserveAndFree &window) { window.button(QStringLiteral("Q.查询"))->click(); }
};

TEST_F(PastGiftsTest, ThisMonthRunsFromTheResetDayWithTheDetailsOfTheFirstManager)
{
    TfrmQueryHisReserveAndFree window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("经理赠送查询--历史统计"));
    EXPECT_EQ(window.filterBar()->beginDateBox(QStringLiteral("dates"))->date(), QDate(2017, 3, 2));
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"甲|140", "乙|50"}));
    EXPECT_EQ(barsOf(window, QStringLiteral("ranking")), (QStringList{"甲=140", "乙=50"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("lines"), {0, 1, 2, 3, 4, 8}),
              (QStringList{"2017-02-05|V01|客订|营销部|啤酒|60", "2017-02-20|V01|??庚|营销部|果盘|50",
                           "2017-02-20|V01|??庚|营销部|可乐|10", "2017-03-02|L01|丁,庚 主管|营销部|啤酒|30"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("items")), (QStringList{"啤酒|30|3|份|90", "果盘|50|1|份|50", "可乐|10|1|罐|10"}));
    EXPECT_EQ(window.section(QStringLiteral("share"))->chart()->categories(), (QStringList{"啤酒", "果盘", "可乐"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("raises"), {0, 1, 2, 3, 4, 6}),
              (QStringList{"2017-02-10|20172|18:30|500|财务|加额", "2017-03-02|20172|18:30|200|财务|加额"}));

    window.dataset().setCurrentIndex(1);
    EXPECT_EQ(linesOf(window, QStringLiteral("lines"), {4, 8}), (QStringList{"果盘|50"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("raises"), {3}), (QStringList{"100"}));
}

TEST_F(PastGiftsTest, LastMonthEndsTheDayBeforeThisMonthStartsAndRadiosRunNothing)
{
    TfrmQueryHisReserveAndFree window;
    const QString opened = window.lastStatement();
    window.filterBar()->setIndex(QStringLiteral("period"), 1);
    window.filterBar()->setIndex(RoomKind, 1);
    EXPECT_EQ(window.lastStatement(), opened) << "a radio runs nothing";
    window.filterBar()->setIndex(RoomKind, 0);
    query(window);
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"乙|60", "甲|40"})) << "A4 of 2017-02-05 belongs to this month";
    EXPECT_TRUE(linesOf(window, QStringLiteral("raises")).isEmpty());
    window.dataset().setCurrentIndex(1);
    controls::QuerySectionView *raises = window.section(QStringLiteral("raises"));
    ASSERT_EQ(raises->grid()->model()->rowCount(), 1);
    EXPECT_EQ(raises->grid()->model()->index(0, 1).data().toString(), QStringLiteral("20171"));
    EXPECT_EQ(raises->grid()->model()->index(0, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "a cancelled raise";

    window.filterBar()->setIndex(QStringLiteral("period"), 0);
    window.filterBar()->setIndex(RoomKind, 3);
    query(window);
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"甲|30"})) << "the volume-KTV room only";
}

TEST_F(PastGiftsTest, ARangeOfDatesNeedsBothDatesAndBoundsTheRaisesByTheirDate)
{
    TfrmQueryHisReserveAndFree window;
    const QString opened = window.lastStatement();
    window.filterBar()->setIndex(QStringLiteral("period"), 2);
    struct Case
    {
        QDate begin;
        QDate end;
        const char *message;
    };
    for (const Case &c : {Case{QDate(), QDate(2017, 1, 20), "请输入查询的开始日期!"}, Case{QDate(2017, 1, 4), QDate(), "请输入查询的结束日期!"}}) {
        messages->messages.clear();
        window.filterBar()->setDates(QStringLiteral("dates"), c.begin, c.end);
        query(window);
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(window.lastStatement(), opened) << "nothing ran";
    }

    messages->messages.clear();
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2017, 1, 4), QDate(2017, 1, 20));
    query(window);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"甲|140"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("raises"), {0, 1}), (QStringList{"2017-01-20|20171"})) << "both ends included";

    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2017, 1, 20), QDate(2017, 1, 4));
    query(window);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_TRUE(shownRows(window.grid()->model()).isEmpty()) << "a begin after the end finds nothing";
    EXPECT_FALSE(window.section(QStringLiteral("raises"))->dataset().isActive());
}

TEST_F(PastGiftsTest, AQuoteInAManagersNumberReachesTheStatementsQuoted)
{
    insert(QStringLiteral("RS_DangAn"), {{"DA_ID", "Q'1"}, {"DA_XingMing", "欧'阳"}, {"DA_BuMenBianHao", "01"}, {"DA_RenShiZhuangTai", 0}});
    addGift(QStringLiteral("His_Folio"), QStringLiteral("A4"), QStringLiteral("X'O"), 200, 1, QStringLiteral("Q'1"), QStringLiteral("欧'阳"));
    insert(QStringLiteral("ClerkAddFree"), {{"C_No", "Q'1"}, {"CAF_Date", "2017-02-06"}, {"CAF_ZhangQi", "20172"}, {"CAF_Money", 80}});
    TfrmQueryHisReserveAndFree window;
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(shownRows(window.grid()->model()).value(0), QStringLiteral("欧'阳|200"));
    EXPECT_EQ(linesOf(window, QStringLiteral("items"), {0, 4}), (QStringList{"X'O|200"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("raises"), {3}), (QStringList{"80"}));
}

TEST_F(PastGiftsTest, WithAResetDayFebruaryMissesTheLastDayOfFebruaryCountsInJanuarysMonthOnly)
{
    // Reset day 31: 2017-02-28 carries January's key (20171), so it belongs to the month before
    // this one, which runs from 2017-03-01 (February's key) to the business date.
    sysset->GiftLimitResetDay = 31;
    insert(QStringLiteral("His_Master"), {{"MT_ID", "A7"}, {"R_No", "V01"}, {"MT_Date", "2017-02-28"}, {"MT_State", "O"}, {"MT_ReserveFlag", 0}});
    addGift(QStringLiteral("His_Folio"), QStringLiteral("A7"), QStringLiteral("果盘"), 80, 1, QStringLiteral("G2"), QStringLiteral("乙"));
    TfrmQueryHisReserveAndFree window;
    EXPECT_TRUE(window.lastStatement().contains(QStringLiteral("MT.MT_Date>='2017-03-01' And MT.MT_Date<='2017-03-03'")))
        << window.lastStatement().toStdString();
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"甲|30"}));
    EXPECT_EQ(linesOf(window, QStringLiteral("raises"), {1}), (QStringList{"20172", "20172"}));

    window.filterBar()->setIndex(QStringLiteral("period"), 1);
    query(window);
    EXPECT_TRUE(window.lastStatement().contains(QStringLiteral("MT.MT_Date>='2017-01-31' And MT.MT_Date<='2017-02-28'")))
        << window.lastStatement().toStdString();
    EXPECT_EQ(shownRows(window.grid()->model()), (QStringList{"乙|190", "甲|110"}));
    window.dataset().setCurrentIndex(1);
    EXPECT_EQ(linesOf(window, QStringLiteral("raises"), {1}), (QStringList{"20171"}));
}

// A second manager named 甲 (G9): each ranking and chart tells the two apart by their numbers.
class NamesakeManagersTest : public ManagerGiftFixture
{
protected:
    void SetUp() override
    {
        ManagerGiftFixture::SetUp();
        insert(QStringLiteral("RS_DangAn"), {{"DA_ID", "G9"}, {"DA_XingMing", "甲"}, {"DA_BuMenBianHao", "02"}, {"DA_ZhiWu", "经理"},
                                             {"DA_RenShiZhuangTai", 0}});
        insert(QStringLiteral("Clerk"), {{"C_No", "G9"}, {"C_Name", "甲"}, {"C_CanFree", 1}});
    }
};

TEST_F(NamesakeManagersTest, GiftAndDiscountRankingsNameEachNamesakeByHisNumber)
{
    // The same day today and among the closed days.
    for (const auto &[master, folio] : {std::pair{"Master", "Folio"}, std::pair{"His_Master", "His_Folio"}}) {
        const QString bills = QString::fromLatin1(master), lines = QString::fromLatin1(folio);
        insert(bills, {{"MT_ID", "K1"}, {"R_No", "V01"}, {"MT_Date", BusinessDate}, {"MT_State", "O"}, {"MT_DisMoney", 30},
                       {"MT_DiscountClerkNo", "G1"}, {"MT_DiscountClerkName", "甲"}});
        insert(bills, {{"MT_ID", "K2"}, {"R_No", "B01"}, {"MT_Date", BusinessDate}, {"MT_State", "O"}, {"MT_DisMoney", 20},
                       {"MT_DiscountClerkNo", "G9"}, {"MT_DiscountClerkName", "甲"}});
        addGift(lines, QStringLiteral("K1"), QStringLiteral("啤酒"), 30, 2, QStringLiteral("G1"), QStringLiteral("甲"));
        addGift(lines, QStringLiteral("K2"), QStringLiteral("果盘"), 50, 1, QStringLiteral("G9"), QStringLiteral("甲"));
        addGift(lines, QStringLiteral("K2"), QStringLiteral("花生"), 20, 1, QStringLiteral("G2"), QStringLiteral("乙"));
    }
    TfrmQueryCurDayFree gifts;
    EXPECT_EQ(barsOf(gifts, QStringLiteral("ranking")), (QStringList{"甲(G1)=60", "甲(G9)=50", "乙=20"}));
    TfrmQueryCurDayDiscount discounts;
    discounts.show();
    EXPECT_EQ(barsOf(discounts, QStringLiteral("ranking")), (QStringList{"甲(G1)=30", "甲(G9)=20"}));

    TfrmQueryHisReserveAndFree past;
    past.filterBar()->setIndex(QStringLiteral("period"), 2);
    past.filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 1), QDate(2026, 12, 31));
    past.button(QStringLiteral("Q.查询"))->click();
    EXPECT_EQ(barsOf(past, QStringLiteral("ranking")), (QStringList{"甲(G1)=60", "甲(G9)=50", "乙=20"}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

} // namespace
