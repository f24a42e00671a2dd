#include "support/BillsFixture.h"
#include "support/RecordingReportEngine.h"
#include "../platform/ReportTestSupport.h"

#include "billqueries/frmNPrintReport.h"
#include "controls/GridEmptyText.h"
#include "core/ReportDesign.h"
#include "core/TextScrambler.h"
#include "db/Dataset.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kDailyLayout = R"(<?ReportMachine version="1"?>
<report name="Daily">
  <page width="120" height="60" left="2" top="2" right="2" bottom="2"/>
  <reportTitle height="8"><text left="0" top="0" width="116" height="8">[rmUserName] [rmReportName] [rmSysDate] [rmCurClerkNo] [rmCurClerkName] shift[rmCurBanCi]</text></reportTitle>
</report>
)";

class ModuleReportsTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        engine = installRecordingEngine(*sysset, m_dir.path());
        sysset->ClientInfo.setVenueName(ScrambleText(QStringLiteral("星光KTV")) + QStringLiteral("  "));
        sysset->OperatorNo = QStringLiteral("0007");
        sysset->OperatorName = QStringLiteral("王五");
    }

    // A design (NULL when `design` is null) linked to each module of `modules`.
    void addDesign(const QString &number, const QString &name, const QByteArray &design, const QStringList &modules)
    {
        connection.executeNative(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('%1', '%2', %3)")
                                     .arg(number, name,
                                          design.isNull() ? QStringLiteral("NULL")
                                                          : QStringLiteral("X'%1'").arg(QString::fromLatin1(design.toHex()))));
        for (const QString &module : modules)
            exec(QStringLiteral("insert into Sys_ModuleReports (SM_No, RD_No) values ('%1', '%2')").arg(module, number));
    }

    QStringList listed(TfrmNPrintReport &window)
    {
        QStringList out;
        for (int row = 0; row < window.qryReports->recordCount(); ++row)
            out << window.qryReports->valueAt(row, window.qryReports->fieldIndex(QStringLiteral("RD_Name"))).toString();
        return out;
    }

    RecordingEngine *engine = nullptr;
};

} // namespace

TEST_F(ModuleReportsTest, ListsTheDesignsOfTheModuleOnly)
{
    addDesign(QStringLiteral("06001"), QStringLiteral("营业日报表"), WrapReportBlob(kDailyLayout), {"06"});
    addDesign(QStringLiteral("06002"), QStringLiteral("收银日报表"), kDailyLayout, {"06", "90"});
    addDesign(QStringLiteral("90001"), QStringLiteral("营业月报表"), kDailyLayout, {"90"});

    TfrmNPrintReport daily;
    daily.LoadModuleReports(QStringLiteral("06"));
    QStringList names = listed(daily);
    names.sort();
    EXPECT_EQ(names, (QStringList{"收银日报表", "营业日报表"}));
    EXPECT_FALSE(daily.grdReportsEmpty->isShown());

    TfrmNPrintReport monthly;
    monthly.LoadModuleReports(QStringLiteral("90"));
    names = listed(monthly);
    names.sort();
    EXPECT_EQ(names, (QStringList{"收银日报表", "营业月报表"}));

    TfrmNPrintReport none;
    none.LoadModuleReports(QStringLiteral("07' or '1'='1"));
    EXPECT_TRUE(listed(none).isEmpty());
    EXPECT_EQ(none.grdReportsEmpty->text(), QStringLiteral("无数据"));
    EXPECT_TRUE(none.grdReportsEmpty->isShown());
    EXPECT_FALSE(none.btnPreviewClick());
    EXPECT_FALSE(none.btnPrintClick());
    EXPECT_TRUE(engine->outputs.isEmpty());
}

TEST_F(ModuleReportsTest, ADesignRowWithoutDesignIsListedButNeitherPreviewsNorPrints)
{
    addDesign(QStringLiteral("06009"), QStringLiteral("空报表"), QByteArray(), {"06"});
    TfrmNPrintReport window;
    window.LoadModuleReports(QStringLiteral("06"));
    EXPECT_EQ(listed(window), QStringList{"空报表"});
    sysset->rmMyReport->variables().set(QStringLiteral("rmStale"), 1);
    EXPECT_FALSE(window.btnPreviewClick());
    EXPECT_FALSE(window.btnPrintClick());
    EXPECT_TRUE(engine->outputs.isEmpty());
    EXPECT_TRUE(sysset->rmMyReport->variables().contains(QStringLiteral("rmStale"))); // untouched
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(ModuleReportsTest, PrintsWithTheStandardVariablesIntoThePdf)
{
    addDesign(QStringLiteral("06001"), QStringLiteral("营业日报表"), WrapReportBlob(kDailyLayout), {"06"});
    sysset->rmMyReport->variables().set(QStringLiteral("rmStale"), 1);
    TfrmNPrintReport window;
    window.LoadModuleReports(QStringLiteral("06"));
    ASSERT_TRUE(window.btnPrintClick());

    EXPECT_FALSE(sysset->rmMyReport->variables().contains(QStringLiteral("rmStale")));
    const QString printed = pdfText(QDir(m_dir.path()).filePath(QStringLiteral("print0.pdf"))).simplified();
    EXPECT_EQ(printed, QStringLiteral("星光KTV 营业日报表 %1 0007 王五 shift0").arg(QLatin1String(BusinessDate)));
}

TEST_F(ModuleReportsTest, ThePreviewOffersItsSevenButtonsOnly)
{
    addDesign(QStringLiteral("06001"), QStringLiteral("营业日报表"), kDailyLayout, {"06"});
    TfrmNPrintReport window;
    window.LoadModuleReports(QStringLiteral("06"));
    ASSERT_TRUE(window.btnPreviewClick());
    ASSERT_EQ(engine->outputs.size(), 1);
    EXPECT_TRUE(engine->outputs[0].preview);
    EXPECT_EQ(engine->outputs[0].texts,
              QStringList{QStringLiteral("星光KTV 营业日报表 %1 0007 王五 shift0").arg(QLatin1String(BusinessDate))});
    using RC = ReportComponent;
    EXPECT_EQ(engine->previewButtons(), RC::PreviewButtons(RC::PreviewZoom | RC::PreviewLoad | RC::PreviewSave | RC::PreviewPrint
                                                           | RC::PreviewPageSetup | RC::PreviewExit | RC::PreviewSaveToXls));
}
