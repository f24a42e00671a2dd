// A free bill adds to the manager's day and month sums, also when they were never set.
#include "PayMoneyFixture.h"

#include <QSpinBox>

namespace {

class FreeBillManagerSumsTest : public PayMoneyFixture
{
};

TEST_F(FreeBillManagerSumsTest, SumsNotSetYetStartFromZero)
{
    // The Clerk money columns are nullable without a default: the manager's first free bill, of
    // the day, of the month, or of both.
    struct Case
    {
        const char *day;
        const char *month;
        QStringList after;
    };
    const QList<Case> cases = {
        {"NULL", "NULL", {"100", "100"}},
        {"NULL", "400", {"100", "500"}},
        {"50", "NULL", {"150", "100"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("day %1, month %2").arg(QLatin1String(c.day), QLatin1String(c.month)).toStdString());
        exec(QStringLiteral("delete from His_Folio"));
        exec(QStringLiteral("update Clerk set C_DayEntertainedMoney=%1, C_MonthEntertainedMoney=%2 where C_No='M1'")
                 .arg(QLatin1String(c.day), QLatin1String(c.month)));
        exec(QStringLiteral("update His_Master set MT_MianDanFlag=1 where MT_ID='H1'"));
        auto dialog = openDialog(700);
        dialog->edtPayMoney6->setValue(100);
        dialog->edtPayMoney1->setValue(600);

        ASSERT_TRUE(pressOk(*dialog)) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(rowOf(QStringLiteral("select C_DayEntertainedMoney, C_MonthEntertainedMoney from Clerk where C_No='M1'")),
                  c.after);
    }
}

} // namespace
