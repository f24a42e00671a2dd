#include "support/BillsFixture.h"
#include "support/RecordingReportEngine.h"

#include "bills/BillPrinter.h"
#include "core/ReportDesign.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A one-line layout that names itself and shows the bill's variables.
QByteArray billLayout(const QString &label)
{
    return QStringLiteral(R"(<?ReportMachine version="1"?>
<report name="Bill">
  <page width="76" height="100" left="2" top="2" right="2" bottom="2"/>
  <reportTitle height="8"><text left="0" top="0" width="70" height="8">%1|[rmReportName]|[rmBillNo]|[rmIfWhole]|[rmIfHis]</text></reportTitle>
</report>
)")
        .arg(label)
        .toUtf8();
}

const QByteArray kReceiptLayout = R"(<?ReportMachine version="1"?>
<report name="Receipt">
  <page width="76" height="100" left="2" top="2" right="2" bottom="2"/>
  <reportTitle height="8"><text left="0" top="0" width="70" height="8">[rmReportName]|[rmFolioID]|[rmCurClerkName]</text></reportTitle>
</report>
)";

class BillPrinterTest : public BillsFixture
{
protected:
    void SetUp() override
    {
        BillsFixture::SetUp();
        engine = installRecordingEngine(*sysset, m_dir.path());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("app")));
        sysset->AppPath = QDir(m_dir.path()).filePath(QStringLiteral("app")) + QLatin1Char('/');
        sysset->OperatorName = QStringLiteral("王五");
    }

    void storeDesign(const QString &number, const QByteArray &design)
    {
        connection.executeNative(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('%1', 'x', X'%2')")
                                     .arg(number, QString::fromLatin1(design.toHex())));
    }

    void storeAllBillDesigns()
    {
        for (const char *number : {"02001", "02002", "02005", "02006", "02101", "02102", "02103", "02104"})
            storeDesign(QLatin1String(number), WrapReportBlob(billLayout(QLatin1String(number))));
    }

    void writeTemplateFile(const QString &name, const QByteArray &content)
    {
        QFile file(sysset->AppPath + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void addFolioLine(const QString &billId, const QString &flag, const QString &vipId, int settleId)
    {
        exec(QStringLiteral("insert into Folio (MT_ID, F_Flag, F_VIPID, F_SettleID) values ('%1', '%2', %3, %4)")
                 .arg(billId, flag, vipId, QString::number(settleId)));
    }

    int lastFolioId() { return connection.query(QStringLiteral("Select Max(F_ID) From Folio")).at(0, 0).toInt(); }

    QStringList storedBillNo(const QString &billId)
    {
        return rowOf(QStringLiteral("Select MB_No From MasterAndBillNo Where MB_Type='%1'").arg(billId));
    }

    // A direct whole Chinese summary reprint of today's bill B1 in room-charge mode 0.
    void printWholeSummary(const QString &billId = QStringLiteral("B1"), bool preview = false)
    {
        BillPrinter(*sysset).PrintBill(billId, true, QString(), preview, 0, true, 0, QString(), QLatin1String(BusinessDate));
    }

    QStringList outputTexts() const
    {
        QStringList out;
        for (const RecordingEngine::Output &output : engine->outputs)
            out << (output.preview ? QStringLiteral("preview:") : QStringLiteral("print:")) + output.texts.join(u',');
        return out;
    }

    RecordingEngine *engine = nullptr;
};

} // namespace

TEST_F(BillPrinterTest, ChoosesTheTemplateAndTitleOfTheBill)
{
    storeAllBillDesigns();
    struct Case
    {
        bool summary;
        qint16 roomMoneyMode;
        qint16 english;
        bool whole;
        const char *settleId;
        const char *expected;
    };
    const Case cases[] = {
        {true, 2, 0, true, "", "02101|收款账单"},
        {true, 3, 1, true, "", "02103|Cash Bill"},
        {true, 0, 0, false, "", "02001|结 账 单"},
        {true, 1, 1, false, "", "02005|Consume Bill"},
        {false, 2, 0, false, "5", "02102|收款账单"},
        {false, 3, 1, false, "5", "02104|Cash Bill"},
        {false, 0, 0, true, "5", "02002|收款账单"},
        {false, 4, 1, true, "", "02006|Cash Bill"},
    };
    for (const Case &c : cases) {
        engine->outputs.clear();
        BillPrinter(*sysset).PrintBill(QStringLiteral("B1"), c.summary, QLatin1String(c.settleId), true, c.english, c.whole,
                                       c.roomMoneyMode, QString(), QLatin1String(BusinessDate));
        ASSERT_EQ(engine->outputs.size(), 1) << c.expected;
        EXPECT_TRUE(engine->outputs[0].texts.value(0).startsWith(QString::fromUtf8(c.expected)))
            << engine->outputs[0].texts.value(0).toStdString() << " vs " << c.expected;
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(BillPrinterTest, SetsTheTenVariablesInOrderAndOffersTheBillsPreviewButtons)
{
    storeAllBillDesigns();
    BillPrinter(*sysset).PrintBill(QStringLiteral("B7"), true, QStringLiteral("12"), true, 0, false, 0, QStringLiteral("0031"),
                                   QStringLiteral("2026-12-11"));

    const ReportVariables &variables = engine->variables();
    EXPECT_EQ(variables.names(),
              (QStringList{"rmUserName", "rmReportName", "rmCurClerkName", "rmMasterID", "rmSysDate", "rmSettleID",
                           "rmBillOrderNo", "rmIfWhole", "rmIfHis", "rmBillNo"}));
    EXPECT_EQ(variables.value("rmCurClerkName").toString(), QStringLiteral("王五"));
    EXPECT_EQ(variables.value("rmMasterID").toString(), QStringLiteral("B7"));
    EXPECT_EQ(variables.value("rmSysDate").toString(), QLatin1String(BusinessDate));
    EXPECT_EQ(variables.value("rmSettleID").toString(), QStringLiteral("12"));
    EXPECT_EQ(variables.value("rmBillOrderNo").toString(), QStringLiteral("0031"));
    // A bill of an earlier day is a history bill; one settlement is not the whole bill.
    ASSERT_EQ(outputTexts(), QStringList{QStringLiteral("preview:02001|收款账单|01|0|1")});
    EXPECT_EQ(engine->previewButtons(),
              ReportComponent::PreviewZoom | ReportComponent::PreviewSave | ReportComponent::PreviewPrint
                  | ReportComponent::PreviewPageSetup | ReportComponent::PreviewExit | ReportComponent::PreviewSaveToXls);
}

TEST_F(BillPrinterTest, PrintNumberAdvancesOnlyAfterADirectPrintThatWentOut)
{
    storeAllBillDesigns();
    printWholeSummary();
    printWholeSummary();
    printWholeSummary(QStringLiteral("B1"), true);
    EXPECT_EQ(outputTexts(), (QStringList{QStringLiteral("print:02001|收款账单|01|1|0"), QStringLiteral("print:02001|收款账单|02|1|0"),
                                          QStringLiteral("preview:02001|收款账单|03|1|0")}));
    EXPECT_EQ(storedBillNo(QStringLiteral("B1")), QStringList{QStringLiteral("3")});

    // Without a printer the bill does not go out and keeps its number.
    engine->printerMissing = true;
    printWholeSummary();
    EXPECT_EQ(engine->outputs.size(), 3);
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_EQ(storedBillNo(QStringLiteral("B1")), QStringList{QStringLiteral("3")});
}

TEST_F(BillPrinterTest, EmptyBillIdPrintsNumberZeroAndWritesNothing)
{
    storeAllBillDesigns();
    printWholeSummary(QString());
    EXPECT_EQ(outputTexts(), QStringList{QStringLiteral("print:02001|收款账单|00|1|0")});
    EXPECT_TRUE(rowOf(QStringLiteral("Select * From MasterAndBillNo")).isEmpty());
}

TEST_F(BillPrinterTest, TemplateFileBesideTheProgramWinsAndPrintsNoReceipts)
{
    storeAllBillDesigns();
    storeDesign(QStringLiteral("06102"), kReceiptLayout);
    addFolioLine(QStringLiteral("B1"), QStringLiteral("P"), QStringLiteral("8"), 1);
    struct Case
    {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {{"plain", billLayout(QStringLiteral("plainfile"))}, {"wrapped", WrapReportBlob(billLayout(QStringLiteral("wrappedfile")))}};
    int expectedNo = 1;
    for (const Case &c : cases) {
        engine->outputs.clear();
        writeTemplateFile(QStringLiteral("汇总帐单.rmf"), c.content);
        printWholeSummary();
        EXPECT_EQ(outputTexts(),
                  QStringList{QStringLiteral("print:%1file|收款账单|0%2|1|0").arg(QLatin1String(c.name)).arg(expectedNo)})
            << c.name;
        ++expectedNo;
    }
    EXPECT_EQ(storedBillNo(QStringLiteral("B1")), QStringList{QStringLiteral("3")});
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(BillPrinterTest, TemplateFileThatDoesNotReadPrintsNothingAndSaysWhy)
{
    storeAllBillDesigns();
    writeTemplateFile(QStringLiteral("汇总帐单.rmf"), QByteArray("not a layout"));
    printWholeSummary();
    EXPECT_TRUE(engine->outputs.isEmpty());
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_EQ(storedBillNo(QStringLiteral("B1")), QStringList{QStringLiteral("1")});
}

TEST_F(BillPrinterTest, MemberCardPaymentLinesPrintOneReceiptEach)
{
    storeAllBillDesigns();
    storeDesign(QStringLiteral("06102"), WrapReportBlob(kReceiptLayout));
    addFolioLine(QStringLiteral("B1"), QStringLiteral("P"), QStringLiteral("8"), 1);
    const int first = lastFolioId();
    addFolioLine(QStringLiteral("B1"), QStringLiteral("P"), QStringLiteral("NULL"), 1); // cash
    addFolioLine(QStringLiteral("B1"), QStringLiteral("N"), QStringLiteral("8"), 1);    // an item
    addFolioLine(QStringLiteral("B2"), QStringLiteral("P"), QStringLiteral("9"), 1);    // another bill
    addFolioLine(QStringLiteral("B1"), QStringLiteral("P"), QStringLiteral("9"), 2);
    const int second = lastFolioId();

    printWholeSummary();
    EXPECT_EQ(outputTexts(), (QStringList{QStringLiteral("print:02001|收款账单|01|1|0"),
                                          QStringLiteral("print:会员消费账单|%1|王五").arg(first),
                                          QStringLiteral("print:会员消费账单|%1|王五").arg(second)}));
    // Receipts do not count as prints of the bill.
    EXPECT_EQ(storedBillNo(QStringLiteral("B1")), QStringList{QStringLiteral("2")});

    // One settlement: the receipts of that settlement only, whichever bill.
    engine->outputs.clear();
    BillPrinter(*sysset).PrintBill(QStringLiteral("B1"), false, QStringLiteral("2"), true, 0, false, 0, QString(),
                                   QLatin1String(BusinessDate));
    EXPECT_EQ(outputTexts(), (QStringList{QStringLiteral("preview:02002|收款账单|02|0|0"),
                                          QStringLiteral("preview:会员消费账单|%1|王五").arg(second)}));

    // Neither the whole bill nor a settlement: no receipts.
    engine->outputs.clear();
    BillPrinter(*sysset).PrintBill(QStringLiteral("B1"), false, QString(), true, 0, false, 0, QString(), QLatin1String(BusinessDate));
    EXPECT_EQ(outputTexts(), QStringList{QStringLiteral("preview:02002|结 账 单|02|0|0")});
}

TEST_F(BillPrinterTest, HistoryBillPrintsNoReceiptsBecauseOnlyTodaysFolioIsRead)
{
    storeAllBillDesigns();
    storeDesign(QStringLiteral("06102"), kReceiptLayout);
    exec(QStringLiteral("insert into His_Folio (F_ID, MT_ID, F_Flag, F_VIPID, F_SettleID) values (1, 'H1', 'P', 8, 1)"));
    BillPrinter(*sysset).PrintBill(QStringLiteral("H1"), true, QString(), false, 0, true, 0, QString(), QStringLiteral("2026-12-01"));
    EXPECT_EQ(outputTexts(), QStringList{QStringLiteral("print:02001|收款账单|01|1|1")});
}

TEST_F(BillPrinterTest, MissingLayoutIsNamedAndTheReceiptsStillPrint)
{
    storeDesign(QStringLiteral("06102"), kReceiptLayout);
    storeDesign(QStringLiteral("02001"), billLayout(QStringLiteral("02001")));
    addFolioLine(QStringLiteral("B1"), QStringLiteral("P"), QStringLiteral("8"), 1);
    const int line = lastFolioId();

    BillPrinter(*sysset).PrintBill(QStringLiteral("B1"), false, QString(), false, 0, true, 0, QString(), QLatin1String(BusinessDate));
    EXPECT_EQ(outputTexts(), QStringList{QStringLiteral("print:会员消费账单|%1|王五").arg(line)});
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral("02002")));
    EXPECT_EQ(storedBillNo(QStringLiteral("B1")), QStringList{QStringLiteral("1")});

    // A design row whose data is NULL counts as missing; without a receipt design nothing prints.
    exec(QStringLiteral("delete from Sys_ReportDesign"));
    exec(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name) values ('02002', 'x')"));
    engine->outputs.clear();
    messages->messages.clear();
    BillPrinter(*sysset).PrintBill(QStringLiteral("B1"), false, QString(), false, 0, true, 0, QString(), QLatin1String(BusinessDate));
    EXPECT_TRUE(engine->outputs.isEmpty());
    EXPECT_EQ(messages->texts().size(), 1);
}

TEST_F(BillPrinterTest, WithoutAPrinterTheReprintSaysSoOnceAndPrintsNoReceipts)
{
    storeAllBillDesigns();
    storeDesign(QStringLiteral("06102"), kReceiptLayout);
    addFolioLine(QStringLiteral("B1"), QStringLiteral("P"), QStringLiteral("8"), 1);
    addFolioLine(QStringLiteral("B1"), QStringLiteral("P"), QStringLiteral("9"), 1);
    engine->printerMissing = true;

    printWholeSummary();
    EXPECT_TRUE(engine->outputs.isEmpty());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("没有可用的打印机,报表没有打印")});
    EXPECT_EQ(storedBillNo(QStringLiteral("B1")), QStringList{QStringLiteral("1")});

    // With no bill design the receipts are tried: the first failure ends them too.
    exec(QStringLiteral("delete from Sys_ReportDesign Where RD_No='02001'"));
    messages->messages.clear();
    printWholeSummary();
    EXPECT_TRUE(engine->outputs.isEmpty());
    ASSERT_EQ(messages->texts().size(), 2) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral("02001")));
    EXPECT_EQ(messages->texts()[1], QStringLiteral("没有可用的打印机,报表没有打印"));
}
