// The receipt audit, the business reports and the immediate-payment bill rendered against the demo
// venue (demo/*.sql built by venue-db in name order, as scripts/demo builds it).
// RECEIPT_SCREENSHOT_DIR keeps the rendered windows as PNG files.
#include "support/RecordingReportEngine.h"

#include "billqueries/frmNPrintReport.h"
#include "billqueries/frmPrintImmediaPayBill.h"
#include "billqueries/frmVerifySettleBill.h"
#include "controls/BandedResultGrid.h"
#include "controls/QueryFilterTree.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/Schema.h"
#include "platform/report/ReportPreview.h"
#include "support/DemoVenueFixture.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ReceiptAuditDemoTest : public DemoVenueFixture
{
protected:
    void SetUp() override
    {
        DemoVenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        engine = installRecordingEngine(*sysset, m_dir.path());
        sysset->AppPath = m_dir.path() + QLatin1Char('/');
        sysset->OperatorName = QStringLiteral("公司前台");
    }

    static void render(QWidget &window, const QString &name)
    {
        window.show();
        QTest::qWait(50);
        const QPixmap picture = window.grab();
        const QString folder = qEnvironmentVariable("RECEIPT_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    QTemporaryDir m_dir;
    RecordingEngine *engine = nullptr;
};

} // namespace

TEST_F(ReceiptAuditDemoTest, YesterdaysBillsAndNumbers)
{
    TfrmVerifySettleBill window;
    window.runQuery();
    QStringList cashiers;
    QTreeWidget *tree = window.sideTree()->tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        cashiers << tree->topLevelItem(i)->text(0);
    EXPECT_TRUE(cashiers.contains(QStringLiteral("刘晓燕")) && cashiers.contains(QStringLiteral("陈静")));
    EXPECT_TRUE(window.dataset().locate(QStringLiteral("F_ImmediaPayID"), 202));
    EXPECT_EQ(window.dataset().fieldByName(QStringLiteral("合计_金额_Y")).asFloat(), 300.0);
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("edtImmediaBillCancled"))->text(), QStringLiteral("1"));
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("edtSettleBillCanceled"))->text(), QStringLiteral("2"));
    window.dataset().first();
    render(window, QStringLiteral("receipt-audit"));

    ASSERT_TRUE(window.dataset().locate(QStringLiteral("F_ImmediaPayID"), 201));
    bool shown = false;
    ModalRunnerScope runner([&](QDialog *dialog) {
        auto *bill = qobject_cast<TfrmPrintImmediaPayBill *>(dialog);
        shown = bill && bill->RMPreview1 != nullptr;
        if (bill)
            render(*bill, QStringLiteral("immediate-pay-bill"));
        return int(QDialog::Rejected);
    });
    window.trigger(window.description().actions.at(1));
    EXPECT_TRUE(shown);
    ASSERT_EQ(engine->outputs.size(), 1);
    const QString printed = engine->outputs[0].texts.join(u'|');
    EXPECT_TRUE(printed.contains(QStringLiteral("百威啤酒(提成)"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("200.00"))) << printed.toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(ReceiptAuditDemoTest, DailyAndMonthlyReportsReadTheHistory)
{
    for (const char *module : {"06", "90"}) {
        TfrmNPrintReport window;
        window.LoadModuleReports(QLatin1String(module));
        ASSERT_EQ(window.qryReports->recordCount(), 1) << module;
        render(window, QStringLiteral("report-list-%1").arg(QLatin1String(module)));
        ASSERT_TRUE(window.btnPrintClick()) << module << messages.texts().join(u'\n').toStdString();
        const QString printed = engine->outputs.last().texts.join(u'|');
        EXPECT_TRUE(printed.contains(QStringLiteral("营业"))) << printed.toStdString();
        // The preview as the daily report window shows it.
        std::unique_ptr<QWidget> preview(sysset->rmMyReport->createPreviewWidget(nullptr));
        ASSERT_TRUE(preview);
        preview->resize(800, 900);
        static_cast<ReportPreview *>(preview.get())->setZoom(1.0);
        render(*preview, QStringLiteral("report-preview-%1").arg(QLatin1String(module)));
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}
