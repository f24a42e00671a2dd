// Two members of staff of one name in the reservation performance windows: each stays a person
// of his own, named with his staff number beside the shared name, in the rankings, the summary
// rows and the groups of the bill lists.
#include "ReservationFixture.h"

#include "controls/GroupedGrid.h"
#include "controls/QueryChartView.h"
#include "controls/QuerySectionView.h"
#include "db/Dataset.h"
#include "statistics/frmQueryCurBuMenReserveSum.h"
#include "statistics/frmQueryCurReserveAndFree.h"
#include "statistics/frmQueryHisReserveOrder.h"
#include "statistics/frmQueryHisReserveSum.h"

namespace {

class NamesakeStaffTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        department(QStringLiteral("01"), QStringLiteral("营销部"), 1);
        department(QStringLiteral("0101"), QStringLiteral("营销一组"), 2);
        department(QStringLiteral("0102"), QStringLiteral("市场二组"), 2);
        staff(QStringLiteral("D002"), QStringLiteral("王经理"), QStringLiteral("0101"), 3);
        staff(QStringLiteral("R206"), QStringLiteral("王经理"), QStringLiteral("0102"), 3);
        staff(QStringLiteral("D003"), QStringLiteral("李经理"), QStringLiteral("0101"), 3);
    }

    // Bills of the three managers in `table`: D002 1000 + 500, R206 300, D003 800.
    void bills(const QString &table)
    {
        const struct
        {
            const char *id, *clerkNo, *clerk;
            double amount;
        } rows[] = {{"K1", "D002", "王经理", 1000}, {"K2", "D002", "王经理", 500}, {"K3", "R206", "王经理", 300},
                    {"K4", "D003", "李经理", 800}};
        for (const auto &row : rows) {
            Bill b;
            b.table = table;
            b.id = QString::fromLatin1(row.id);
            b.clerkNo = QString::fromLatin1(row.clerkNo);
            b.clerkName = QString::fromUtf8(row.clerk);
            b.food = row.amount;
            b.ticheng = row.amount;
            b.payed = row.amount;
            bill(b);
        }
    }

    // The groups of a grouped list as "value=amount".
    static QStringList groups(controls::QueryWindow &window, const QString &section)
    {
        QStringList out;
        for (const controls::RowGroup &group : window.section(section)->groupedGrid()->groups().groups())
            out << group.value + u'=' + QString::number(group.sums.value(1)); // the amount
        return out;
    }
};

TEST_F(NamesakeStaffTest, ReservationRankingNamesEachNamesakeByHisNumber)
{
    bills(QStringLiteral("Master"));
    TfrmQueryCurReserveAndFree window;
    EXPECT_EQ(linesOf(window.dataset(), {QStringLiteral("ReserveClerk"), QStringLiteral("SumMoney")}),
              (QStringList{QStringLiteral("ReserveClerk=王经理(D002) SumMoney=1500"), QStringLiteral("ReserveClerk=李经理 SumMoney=800"),
                           QStringLiteral("ReserveClerk=王经理(R206) SumMoney=300")}));
    EXPECT_EQ(window.section(QStringLiteral("chart"))->chart()->categories(),
              (QStringList{QStringLiteral("王经理(D002)"), QStringLiteral("李经理"), QStringLiteral("王经理(R206)")}))
        << "the bars are named as the grid names them";
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(NamesakeStaffTest, PerformanceRankingNamesEachNamesakeByHisNumber)
{
    bills(QStringLiteral("His_Master"));
    TfrmQueryHisReserveOrder window;
    window.runQuery();
    EXPECT_EQ(linesOf(window.section(TfrmQueryHisReserveOrder::managerSection())->dataset(),
                      {QStringLiteral("DA_XingMing"), QStringLiteral("JE")}),
              (QStringList{QStringLiteral("DA_XingMing=王经理(D002) JE=1500"), QStringLiteral("DA_XingMing=李经理 JE=800"),
                           QStringLiteral("DA_XingMing=王经理(R206) JE=300")}));
}

TEST_F(NamesakeStaffTest, DepartmentPerformanceListsEachNamesakesBillsApart)
{
    bills(QStringLiteral("His_Master"));
    TfrmQueryHisReserveSum window;
    window.runQuery();
    db::Dataset &summary = window.section(ReserveSumWindow::summarySection())->dataset();
    EXPECT_EQ(linesOf(summary, {QStringLiteral("DA_ID"), QStringLiteral("DingFangRen")}),
              (QStringList{QStringLiteral("DA_ID= DingFangRen=散客"), QStringLiteral("DA_ID=R206 DingFangRen=王经理(R206)"), QStringLiteral("DA_ID=D002 DingFangRen=王经理(D002)"),
                           QStringLiteral("DA_ID=D003 DingFangRen=李经理")}));
    clickRow(window.section(ReserveSumWindow::summarySection())->groupedGrid(), QStringLiteral("一级部门: 营销部"));
    EXPECT_EQ(groups(window, ReserveSumWindow::billSection()),
              (QStringList{QStringLiteral("王经理(D002)=1500"), QStringLiteral("李经理=800"), QStringLiteral("王经理(R206)=300")}));
}

TEST_F(NamesakeStaffTest, GroupPerformanceOfTheDayListsEachNamesakesBillsApart)
{
    bills(QStringLiteral("Master"));
    TfrmQueryCurBuMenReserveSum window;
    window.runQuery();
    clickRow(window.section(GroupReserveWindow::summarySection())->groupedGrid(), QStringLiteral("业务经理"));
    EXPECT_EQ(groups(window, GroupReserveWindow::billSection()),
              (QStringList{QStringLiteral("王经理(D002)=1500"), QStringLiteral("李经理=800"), QStringLiteral("王经理(R206)=300")}));
}

} // namespace
