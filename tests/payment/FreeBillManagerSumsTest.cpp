// A free bill adds to the manager's day and month sums, also when they were never set.
#include "PayMoneyFixture.h"

#include <QSpinBox>

namespace {

class FreeBillManagerSumsTest : public PayMoneyFixture
{
};

TEST_F(FreeBillManagerSumsTest, SumsNotSetYetStartFromZero)
{
    // The Clerk money columns are nullable without a default: the manager's first free bill.
    exec(QStringLiteral("update Clerk set C_DayEntertainedMoney=NULL, C_MonthEntertainedMoney=NULL where C_No='M1'"));
    exec(QStringLiteral("update His_Master set MT_MianDanFlag=1 where MT_ID='H1'"));
    auto dialog = openDialog(700);
    dialog->edtPayMoney6->setValue(100);
    dialog->edtPayMoney1->setValue(600);

    ASSERT_TRUE(pressOk(*dialog)) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney, C_MonthEntertainedMoney from Clerk where C_No='M1'")),
              (QStringList{"100", "100"}));
}

} // namespace
