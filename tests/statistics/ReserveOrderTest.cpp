// Performance ranking by role: directors alone and with their managers, the split by credited
// part, the average per counted room, the amount choice and a failing list.
#include "ReservationFixture.h"

#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "db/Dataset.h"
#include "statistics/frmQueryHisReserveOrder.h"

namespace {

class ReserveOrderTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        room(QStringLiteral("B01"), 1, /*countSales*/ 0);
        department(QStringLiteral("01"), QStringLiteral("营销部"), 1);
        staff(QStringLiteral("ZJ"), QStringLiteral("总监甲"), QStringLiteral("01"), 4);
        staff(QStringLiteral("J1"), QStringLiteral("经理乙"), QStringLiteral("01"), 3, QString(), QStringLiteral("ZJ"));
        staff(QStringLiteral("J2"), QStringLiteral("经理丙"), QStringLiteral("01"), 3, QString(), QStringLiteral("ZJ"));
        staff(QStringLiteral("J3"), QStringLiteral("经理丁"), QStringLiteral("01"), 3, QString(), QStringLiteral("J1")); // owner no director
        staff(QStringLiteral("MO"), QStringLiteral("模特戊"), QStringLiteral("01"), 2, QStringLiteral("模特"));
        staff(QStringLiteral("GG"), QStringLiteral("公关己"), QStringLiteral("01"), 2, QStringLiteral("公关"));
        staff(QStringLiteral("DM"), QStringLiteral("公主庚"), QStringLiteral("01"), 1, QStringLiteral("模特"));
        staff(QStringLiteral("BA"), QStringLiteral("保安辛"), QStringLiteral("01"), 5, QStringLiteral("保安"));
    }

    void reserved(const QString &id, const QString &clerk, double amount, const QString &credited = {}, int continued = 0,
                  const QString &roomNo = QStringLiteral("V01"))
    {
        Bill b;
        b.id = id;
        b.clerkNo = clerk;
        b.clerkName = clerk;
        b.ticheng = amount;
        b.food = 10;
        b.rewardNo = credited;
        b.continued = continued;
        b.room = roomNo;
        bill(b);
    }

    static QStringList rows(TfrmQueryHisReserveOrder &window, const QString &section, const QStringList &fields)
    {
        return linesOf(window.section(section)->dataset(), fields);
    }

    const QStringList ranking{QStringLiteral("DA_XingMing"), QStringLiteral("JE"), QStringLiteral("RC"), QStringLiteral("PJ")};
};

TEST_F(ReserveOrderTest, DirectorAloneOrWithTheManagersWhosePerformanceTheyOwn)
{
    reserved(QStringLiteral("Z1"), QStringLiteral("ZJ"), 1000);
    reserved(QStringLiteral("J11"), QStringLiteral("J1"), 1200);
    reserved(QStringLiteral("J12"), QStringLiteral("J1"), 800);
    reserved(QStringLiteral("J21"), QStringLiteral("J2"), 500);
    reserved(QStringLiteral("J31"), QStringLiteral("J3"), 7000); // owned by a manager: no director's

    TfrmQueryHisReserveOrder window;
    window.runQuery();
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::directorSection(), ranking),
              QStringList{QStringLiteral("DA_XingMing=总监甲 JE=1000 RC=1 PJ=1000")});
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::managerSection(), ranking),
              (QStringList{QStringLiteral("DA_XingMing=经理丁 JE=7000 RC=1 PJ=7000"), QStringLiteral("DA_XingMing=经理乙 JE=2000 RC=2 PJ=1000"),
                           QStringLiteral("DA_XingMing=经理丙 JE=500 RC=1 PJ=500")}));

    window.filterBar()->setIndex(TfrmQueryHisReserveOrder::directorChoice(), 1);
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::directorSection(), ranking),
              QStringList{QStringLiteral("DA_XingMing=总监甲 JE=3500 RC=4 PJ=875")});

    // Without bills of the director's own, the managers' performance still lists the director.
    exec(QStringLiteral("Delete From His_Master Where MT_ID='Z1'"));
    window.runList(TfrmQueryHisReserveOrder::directorSection());
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::directorSection(), ranking),
              QStringList{QStringLiteral("DA_XingMing=总监甲 JE=2500 RC=3 PJ=833")});
}

TEST_F(ReserveOrderTest, SplitsByTheCreditedPartWhichNeedNotAddUpToTheTotal)
{
    reserved(QStringLiteral("A1"), QStringLiteral("J1"), 100);                        // 本人
    reserved(QStringLiteral("A2"), QStringLiteral("J1"), 200, QStringLiteral("MO"));  // 模特
    reserved(QStringLiteral("A3"), QStringLiteral("J1"), 300, QStringLiteral("GG"));  // 公关
    reserved(QStringLiteral("A4"), QStringLiteral("J1"), 400, QStringLiteral("DM"));  // 模特 and DJ公主
    reserved(QStringLiteral("A5"), QStringLiteral("J1"), 500, QStringLiteral("BA"));  // only 小计
    reserved(QStringLiteral("A6"), QStringLiteral("J1"), 60, QString(), 1);          // continued: amount, no room
    reserved(QStringLiteral("A7"), QStringLiteral("J1"), 70, QString(), 0, QStringLiteral("B01")); // not counted in sales

    TfrmQueryHisReserveOrder window;
    window.runQuery();
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::managerSection(),
                   {QStringLiteral("BR_RC"), QStringLiteral("BR_JE"), QStringLiteral("MT_RC"), QStringLiteral("MT_JE"), QStringLiteral("GG_JE"),
                    QStringLiteral("DJ_RC"), QStringLiteral("DJ_JE"), QStringLiteral("RC"), QStringLiteral("JE")}),
              QStringList{QStringLiteral("BR_RC=1 BR_JE=230 MT_RC=2 MT_JE=600 GG_JE=300 DJ_RC=1 DJ_JE=400 RC=5 JE=1630")});
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::modelSection(),
                   {QStringLiteral("DA_XingMing"), QStringLiteral("DA_ZhiWu"), QStringLiteral("JE"), QStringLiteral("RC")}),
              (QStringList{QStringLiteral("DA_XingMing=GG/公关己 DA_ZhiWu=公关 JE=300 RC=1"),
                           QStringLiteral("DA_XingMing=MO/模特戊 DA_ZhiWu=模特 JE=200 RC=1")}));
    window.filterBar()->setIndex(TfrmQueryHisReserveOrder::modelChoice(), 1);
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::modelSection(), {QStringLiteral("DA_XingMing")}),
              QStringList{QStringLiteral("DA_XingMing=MO/模特戊")});
}

TEST_F(ReserveOrderTest, AverageIsRoundedByTheDatabaseAndZeroWithoutCountedRooms)
{
    reserved(QStringLiteral("P1"), QStringLiteral("J1"), 1000);
    reserved(QStringLiteral("P2"), QStringLiteral("J1"), 1, QString(), 0);
    reserved(QStringLiteral("P3"), QStringLiteral("J2"), 90, QString(), 1); // only a continued bill
    TfrmQueryHisReserveOrder window;
    window.runQuery();
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::managerSection(), ranking),
              (QStringList{QStringLiteral("DA_XingMing=经理乙 JE=1001 RC=2 PJ=501"), QStringLiteral("DA_XingMing=经理丙 JE=90 RC=0 PJ=0")}));
}

TEST_F(ReserveOrderTest, ZeroAmountDropsTheRowUntilAnotherAmountIsChosen)
{
    reserved(QStringLiteral("Z1"), QStringLiteral("ZJ"), 0); // consumption 10, no performance
    exec(QStringLiteral("Insert Into His_Master (MT_ID, R_No, MT_Date, MT_State, MT_ReserveFlag, MT_ReserveClerkNo, MT_TiChengJinE) "
                        "Values ('S1', 'V01', '2026-12-12', 'S', 1, 'J1', 50)")); // not left: counts nowhere
    TfrmQueryHisReserveOrder window;
    EXPECT_FALSE(window.section(TfrmQueryHisReserveOrder::directorSection())->dataset().isActive()) << "nothing runs at opening";
    window.runQuery();
    EXPECT_TRUE(window.section(TfrmQueryHisReserveOrder::directorSection())->dataset().isEmpty());
    EXPECT_TRUE(window.section(TfrmQueryHisReserveOrder::managerSection())->dataset().isEmpty());
    window.filterBar()->setIndex(TfrmQueryHisReserveOrder::amountFilter(), 0); // 消费: read when a list runs
    window.runList(TfrmQueryHisReserveOrder::directorSection());
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::directorSection(), ranking),
              QStringList{QStringLiteral("DA_XingMing=总监甲 JE=10 RC=1 PJ=10")});
}

TEST_F(ReserveOrderTest, AFailingListStopsTheLaterOnes)
{
    reserved(QStringLiteral("Z1"), QStringLiteral("ZJ"), 1000);
    reserved(QStringLiteral("J11"), QStringLiteral("J1"), 1200, QStringLiteral("MO"));
    reserved(QStringLiteral("D1"), QStringLiteral("DM"), 300);
    TfrmQueryHisReserveOrder window;
    window.runQuery();
    const QStringList models = rows(window, TfrmQueryHisReserveOrder::modelSection(), ranking);
    const QStringList others = rows(window, TfrmQueryHisReserveOrder::otherSection(), ranking);
    const QStringList managers = rows(window, TfrmQueryHisReserveOrder::managerSection(), ranking);
    ASSERT_EQ(models.size(), 1);
    ASSERT_EQ(others.size(), 1);

    reserved(QStringLiteral("J12"), QStringLiteral("J1"), 1, QStringLiteral("MO"));
    reserved(QStringLiteral("D2"), QStringLiteral("DM"), 1);
    sysset->acOkSys.injectGeneralFailure(1, /*skip the business date and the directors*/ 2);
    window.runQuery();
    EXPECT_EQ(messages->texts().size(), 1) << "the standard error message";
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::directorSection(), ranking).size(), 1);
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::managerSection(), ranking), managers) << "the failed list as it was";
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::modelSection(), ranking), models);
    EXPECT_EQ(rows(window, TfrmQueryHisReserveOrder::otherSection(), ranking), others);
}

} // namespace
