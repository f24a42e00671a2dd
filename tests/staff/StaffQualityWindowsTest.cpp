// The refund, fines and repair windows as the program reaches them: the refund through its
// ribbon button, which follows right 39; the fines and the repair list by class name only.
#include "StaffTestSupport.h"

#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "main/Mainfrm.h"
#include "main/RibbonBar.h"
#include "main/RibbonCommands.h"
#include "staff/StaffWindows.h"

#include <QDialog>
#include <QToolButton>

namespace {

class StaffQualityWindowsTest : public StaffWindowFixture
{
protected:
    void TearDown() override
    {
        for (const char *name : {"TfrmYuanGongFeiYongTuiKuan", "TfrmRenShiJiangFaList", "TfrmRepairList"})
            WindowRegistry::unregisterWindow(QLatin1String(name));
        StaffWindowFixture::TearDown();
    }
};

TEST_F(StaffQualityWindowsTest, TheRefundButtonOpensItsWindowAndFollowsRight39)
{
    RegisterStaffWindows();
    sysset->CardReaderKind = -1;
    TfrmMain main;
    QToolButton *button = main.dxRibbon_Main->findButton(QStringLiteral("财务经理"), QStringLiteral("内部费用"), QStringLiteral("财务核单"));
    ASSERT_NE(button, nullptr);
    for (const int held : {0, 38, 39}) {
        sysset->Rights.fill(false);
        if (held > 0)
            sysset->Rights[size_t(held)] = true;
        main.ApplyRights();
        EXPECT_EQ(button->isEnabled(), held == 39) << held;
    }
    QStringList shown;
    ModalRunnerScope runner([&shown](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className()) + u' ' + dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    button->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("TfrmYuanGongFeiYongTuiKuan 内部费用退款")});
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(StaffQualityWindowsTest, TheFinesAndTheRepairListOpenByClassNameButNoButtonShowsThem)
{
    RegisterStaffWindows();
    for (const RibbonCommand &command : RibbonCommands()) {
        EXPECT_NE(command.windowClass, QStringLiteral("TfrmRenShiJiangFaList")) << command.caption.toStdString();
        EXPECT_NE(command.windowClass, QStringLiteral("TfrmRepairList")) << command.caption.toStdString();
    }
    QStringList shown;
    ModalRunnerScope runner([&shown](QDialog *dialog) {
        shown << QString::fromLatin1(dialog->metaObject()->className()) + u' ' + dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    WindowRegistry::showModal({QStringLiteral("TfrmRenShiJiangFaList"), QStringLiteral("人事奖罚"), true, QString()}, nullptr);
    WindowRegistry::showModal({QStringLiteral("TfrmRepairList"), QStringLiteral("设备检查"), true, QString()}, nullptr);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("TfrmRenShiJiangFaList 人事奖罚"), QStringLiteral("TfrmRepairList 设备检查")}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

} // namespace
