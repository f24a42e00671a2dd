// The "..." beside a department list: the picker's answer chooses the item of its code.
#include "StaffTestSupport.h"

#include "controls/QueryFilterBar.h"

#include <QComboBox>
#include <QToolButton>
#include <optional>

TEST_F(StaffWindowFixture, ThePickerBesideADepartmentListChoosesItsCode)
{
    addDepartment(QStringLiteral("01"), QStringLiteral("营销部"), 1);
    addDepartment(QStringLiteral("0101"), QStringLiteral("一组"), 2);
    std::optional<QString> answer;
    controls::QueryFilter filter = controls::QueryFilter::departmentList(QStringLiteral("department"), QStringLiteral("部  门:"),
                                                                         QStringLiteral("(全部)"));
    filter.pickCode = [&answer](QWidget *) { return answer; };
    controls::QueryFilterBar bar({filter}, &connection, QDate(2026, 3, 20));
    QComboBox *list = bar.listBox(QStringLiteral("department"));
    auto *pick = bar.findChild<QToolButton *>();
    ASSERT_NE(pick, nullptr);
    const struct
    {
        std::optional<QString> picked;
        int index; // the item chosen afterwards
    } cases[] = {
        {QStringLiteral("0101"), 2},
        {std::nullopt, 2}, // Cancel keeps the choice
        {QString(), 0},    // the root: "(全部)"
        {QStringLiteral("01"), 1},
        {QStringLiteral("99"), -1}, // a code no item has: no choice
    };
    for (const auto &c : cases) {
        answer = c.picked;
        pick->click();
        EXPECT_EQ(list->currentIndex(), c.index) << c.picked.value_or(QStringLiteral("<cancel>")).toStdString();
    }
    EXPECT_EQ(list->itemText(2), QStringLiteral("..一组"));
}
