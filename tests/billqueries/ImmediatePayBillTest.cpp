#include "support/BillsFixture.h"
#include "support/RecordingReportEngine.h"
#include "../platform/ReportTestSupport.h"

#include "billqueries/frmPrintImmediaPayBill.h"
#include "core/ReportDesign.h"
#include "platform/report/ReportPreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray billLayout(const QString &label)
{
    return QStringLiteral(R"(<?ReportMachine version="1"?>
<report name="ImmediatePay">
  <page width="80" height="60" left="2" top="2" right="2" bottom="2"/>
  <reportTitle height="8"><text left="0" top="0" width="76" height="8">%1 [rmRoomNo] [rmMasterID] No.[rmImmediaPayID] his[rmIfHis]</text></reportTitle>
</report>
)")
        .arg(label)
        .toUtf8();
}

class ImmediatePayBillTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        engine = installRecordingEngine(*sysset, m_dir.path());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("app")));
        sysset->AppPath = QDir(m_dir.path()).filePath(QStringLiteral("app")) + QLatin1Char('/');
    }

    void storeDesign(const QByteArray &design)
    {
        connection.executeNative(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('02003', 'x', X'%1')")
                                     .arg(QString::fromLatin1(design.toHex())));
    }

    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    RecordingEngine *engine = nullptr;
};

} // namespace

TEST_F(ImmediatePayBillTest, PrintsOnceAtOpenAndAgainAfterThePrintDialog)
{
    storeDesign(WrapReportBlob(billLayout(QStringLiteral("DESIGN"))));
    TfrmPrintImmediaPayBill window;
    window.PrintBill(QStringLiteral("V01"), QStringLiteral("H1"), QStringLiteral("2026-12-11"), 21);

    ASSERT_EQ(engine->outputs.size(), 1);
    EXPECT_FALSE(engine->outputs[0].preview);
    EXPECT_EQ(pdfText(file(QStringLiteral("print0.pdf"))).simplified(), QStringLiteral("DESIGN V01 H1 No.21 his1"));
    ASSERT_NE(window.RMPreview1, nullptr);
    EXPECT_EQ(window.RMPreview1->pageCount(), 1);

    int dialogs = 0;
    const QString reprint = file(QStringLiteral("reprint.pdf"));
    const ReportPreview::PrintDialog previous = ReportPreview::setPrintDialog([&](QPrinter &printer, int &, QWidget *) {
        ++dialogs;
        printer.setOutputFileName(reprint);
        return true;
    });
    EXPECT_TRUE(window.btnReprintClick());
    ReportPreview::setPrintDialog(previous);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(pdfText(reprint).simplified(), QStringLiteral("DESIGN V01 H1 No.21 his1"));
    EXPECT_EQ(engine->outputs.size(), 1); // the reprint went through the preview, not a second print at open
}

TEST_F(ImmediatePayBillTest, TheTemplateBesideTheProgramComesBeforeTheDesignAndTodayIsNoHistory)
{
    storeDesign(WrapReportBlob(billLayout(QStringLiteral("DESIGN"))));
    QFile templateFile(sysset->AppPath + TfrmPrintImmediaPayBill::templateFileName());
    ASSERT_TRUE(templateFile.open(QIODevice::WriteOnly));
    templateFile.write(billLayout(QStringLiteral("FILE")));
    templateFile.close();

    TfrmPrintImmediaPayBill window;
    window.PrintBill(QStringLiteral("V01"), QStringLiteral("H2"), QLatin1String(BusinessDate), 3);
    ASSERT_EQ(engine->outputs.size(), 1);
    EXPECT_EQ(engine->outputs[0].texts, QStringList{"FILE V01 H2 No.3 his0"});
}

TEST_F(ImmediatePayBillTest, WithoutTemplateOrDesignNothingIsPrintedOrShown)
{
    connection.executeNative(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('02003', 'x', NULL)"));
    TfrmPrintImmediaPayBill window;
    window.PrintBill(QStringLiteral("V01"), QStringLiteral("H1"), QStringLiteral("2026-12-11"), 21);
    EXPECT_TRUE(engine->outputs.isEmpty());
    EXPECT_EQ(window.RMPreview1, nullptr);
    EXPECT_FALSE(window.btnReprintClick());
    EXPECT_TRUE(messages->texts().isEmpty());
}
