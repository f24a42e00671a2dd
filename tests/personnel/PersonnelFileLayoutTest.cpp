// The personnel-file window as a manager meets it: on a screen of 1024 x 768, on its first page,
// with the amounts of its fixed lists matched by value.
#include "personnel/PersonnelFileFields.h"
#include "personnel/frmQueryRenShiDangAn.h"
#include "support/DemoVenueFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PersonnelFileLayoutTest : public DemoVenueFixture
{
};

TEST_F(PersonnelFileLayoutTest, OpensOnItsFirstPageAndFitsAScreenOf1024By768)
{
    TfrmQueryRenShiDangAn window;
    window.ShowDangAn(QStringLiteral("D102"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.pgcMain->currentIndex(), 0);
    EXPECT_EQ(window.pgcMain->tabText(0), QStringLiteral("基本信息"));
    // Room for a title bar and a task bar.
    EXPECT_LE(window.height(), 768 - 60);
    EXPECT_LE(window.width(), 1024);
    EXPECT_LE(window.minimumSizeHint().height(), 768 - 60);
    const QRect close(window.btnClose->mapTo(&window, QPoint(0, 0)), window.btnClose->size());
    EXPECT_TRUE(window.rect().contains(close)) << "返回 at " << close.y() << " in a window " << window.height() << " high";
    EXPECT_TRUE(window.btnClose->isVisible());
}

TEST_F(PersonnelFileLayoutTest, SpiritsCapacityIsMatchedByAmount)
{
    TfrmQueryRenShiDangAn window;
    window.ShowDangAn(QStringLiteral("D102")); // the file holds "1"
    EXPECT_EQ(window.shownText(QStringLiteral("DA_YangJiuLiang")), QStringLiteral("1.00"));
}

TEST(PersonnelFieldWidgetTest, FixedListsOfAmountsSelectTheEntryOfTheSameAmount)
{
    const PersonnelField *spirits = nullptr;
    const PersonnelField *weight = nullptr;
    const PersonnelField *sex = nullptr;
    for (const PersonnelField &field : PersonnelFields()) {
        if (field.column == QLatin1String("DA_YangJiuLiang"))
            spirits = &field;
        else if (field.column == QLatin1String("DA_TiZhong"))
            weight = &field;
        else if (field.column == QLatin1String("DA_XingBie"))
            sex = &field;
    }
    ASSERT_TRUE(spirits && weight && sex);
    struct Case
    {
        const PersonnelField *field;
        QVariant value;
        QString shown;
    } cases[] = {
        {spirits, QStringLiteral("1"), QStringLiteral("1.00")},
        {spirits, QStringLiteral("0.5"), QStringLiteral("0.50")},
        {spirits, QStringLiteral(" 2.250 "), QStringLiteral("2.25")},
        {spirits, QStringLiteral("5.00"), QStringLiteral("5.00")},
        {spirits, QStringLiteral("0.60"), QStringLiteral("0")}, // no such amount: the first entry
        {spirits, QStringLiteral("abc"), QStringLiteral("0")},
        {spirits, QVariant(), QStringLiteral("0")},
        {weight, QStringLiteral("50.0"), QStringLiteral("50")},
        {weight, QStringLiteral("52"), QString()}, // no such weight: no entry
        {sex, QStringLiteral("女"), QStringLiteral("女")},
        {sex, QStringLiteral("1"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.field->column + QStringLiteral(" ") + c.value.toString()).toStdString());
        std::unique_ptr<QWidget> box(personnel_field_widget::create(*c.field, nullptr));
        personnel_field_widget::show(box.get(), *c.field, c.value);
        EXPECT_EQ(personnel_field_widget::shownText(box.get(), *c.field), c.shown);
    }
}

} // namespace
