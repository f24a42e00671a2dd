// The pay-way change on the demo venue (demo/*.sql built by venue-db in name order, as
// scripts/demo builds it): yesterday's settled bills offer "&U.修改支付方式" to operator 001 and the
// change window lists the payment group. PAYCHANGE_SCREENSHOT_DIR keeps the rendered windows.
#include "billviewer/BillLinesPage.h"
#include "pickers/PickerWindows.h"
#include "personnel/PersonnelWindows.h"
#include "authorisation/AuthorisationWindows.h"
#include "membercards/MemberCardWindows.h"
#include "payment/PaymentWindows.h"
#include "payment/ModifyPayWayfrm.h"
#include "controls/TouchDialog.h"
#include "billviewer/frmViewMasterAndFolio.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/Schema.h"
#include "support/DemoVenueDatabase.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PayWayChangeDemoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_demo = std::make_unique<DemoVenueDatabase>(QStringLiteral(VENUE_DB_PROGRAM), QStringLiteral(DEMO_DIR));
    }

    static void TearDownTestSuite() { s_demo.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_demo->built()) << s_demo->buildOutput().toStdString();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(db::Schema::connectionStringFor(s_demo->path())));
        sysset->LoadSystemParams();
        const db::ResultSet right = sysset->acOkSys.query(QStringLiteral("select QO_Right_88 from QueryOperater where QO_ClerkNo='001'"));
        ASSERT_EQ(right.rowCount(), 1);
        sysset->Rights[88] = right.at(0, 0).toBool();
        RegisterPickerWindows();
        RegisterPersonnelWindows();
        RegisterAuthorisationWindows();
        RegisterMemberCardWindows();
        RegisterPaymentWindows();
    }

    // Keeps the rendered window where PAYCHANGE_SCREENSHOT_DIR asks; answers whether it rendered.
    static bool render(QWidget &window, const QString &name)
    {
        window.show();
        QTest::qWait(50);
        const QPixmap picture = window.grab();
        const QString folder = qEnvironmentVariable("PAYCHANGE_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
        return !picture.isNull() && picture.width() > 200;
    }

    static inline std::unique_ptr<DemoVenueDatabase> s_demo;
    MessageRecorder messages{IDYES};
    std::unique_ptr<TSysset> sysset;
};

TEST_F(PayWayChangeDemoTest, YesterdaysCardPaymentOpensTheChangeOfItsGroup)
{
    TfrmViewMasterAndFolio viewer;
    viewer.ShowMaster(QStringLiteral("H09001"), true);
    viewer.tsFolio->rbDetail->setChecked(true);
    ASSERT_TRUE(viewer.tsFolio->qryFolio->locate(QStringLiteral("FD_No"), QStringLiteral("02")));
    EXPECT_TRUE(viewer.btnModifyPayWay->isEnabled());
    EXPECT_TRUE(render(viewer, QStringLiteral("viewer-history-bill")));

    QStringList listed;
    ModalRunnerScope runner([&](QDialog *dialog) {
        auto *change = qobject_cast<TfrmModifyPayWay *>(dialog);
        if (!change)
            return int(mrCancel);
        for (change->cdsPayWay->first(); !change->cdsPayWay->eof(); change->cdsPayWay->next())
            listed << change->cdsPayWay->fieldByName(QStringLiteral("F_PayName")).asString() + u':'
                          + change->cdsPayWay->fieldByName(QStringLiteral("F_PayMoney")).asString();
        change->cdsPayWay->first();
        EXPECT_TRUE(render(*change, QStringLiteral("modify-pay-way")));
        return int(mrCancel);
    });
    viewer.btnModifyPayWayClick();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("是否确认更换:A01付款方式:会员卡")});
    EXPECT_EQ(listed, (QStringList{"现金:300", "会员卡:250", "微信:130"}));
}

TEST_F(PayWayChangeDemoTest, OnAccountNeverOffersTheChange)
{
    TfrmViewMasterAndFolio viewer;
    viewer.ShowMaster(QStringLiteral("H09003"), true);
    viewer.tsFolio->rbDetail->setChecked(true);
    ASSERT_TRUE(viewer.tsFolio->qryFolio->locate(QStringLiteral("FD_No"), QStringLiteral("07")));
    EXPECT_FALSE(viewer.btnModifyPayWay->isEnabled());
    for (const char *bill : {"H09002", "H09004"}) {
        viewer.ShowMaster(QLatin1String(bill), true);
        ASSERT_TRUE(viewer.tsFolio->qryFolio->locate(QStringLiteral("FD_No"), QStringLiteral("01")));
        EXPECT_TRUE(viewer.btnModifyPayWay->isEnabled()) << bill;
    }
}

} // namespace
