#include "ReportTestSupport.h"

#include "core/ReportDesign.h"
#include "platform/report/ReportPreviewWindow.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

const QByteArray kSalesLayout = R"(<?ReportMachine version="1"?>
<report name="Sales">
  <page size="A5" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
  <reportTitle height="14">
    <text left="0" top="0" width="190" height="8" align="center" size="14" bold="1">[rmUserName]</text>
    <text left="0" top="8" width="190" height="6" align="center">[rmReportName] [rmSysDate]</text>
  </reportTitle>
  <pageHeader height="6">
    <text left="0" top="0" width="15" height="6">No</text>
    <text left="15" top="0" width="60" height="6">Item</text>
    <text left="75" top="0" width="40" height="6" align="right">Amount</text>
    <line left="0" top="6" width="190" height="0"/>
  </pageHeader>
  <masterData dataset="Lines" height="6">
    <group condition='[Lines."Kind"]'>
      <groupHeader height="6"><text left="0" top="0" width="100" height="6" bold="1">Kind [Lines."Kind"]</text></groupHeader>
      <groupFooter height="6"><text left="15" top="0" width="100" height="6">Subtotal [SUM(Lines."Amount")|0.00] ([COUNT(Lines)])</text></groupFooter>
    </group>
    <text left="0" top="0" width="15" height="6">[LINE#]</text>
    <text left="15" top="0" width="60" height="6">[Lines."Item"]</text>
    <text left="75" top="0" width="40" height="6" align="right">[Lines."Amount"|#,##0.00]</text>
  </masterData>
  <pageFooter height="6">
    <text left="0" top="0" width="190" height="6" align="right">Page [PAGE#] of [TOTALPAGES], [SUM(Lines."Amount")|0.00] on this page</text>
  </pageFooter>
  <summary height="8"><text left="0" top="0" width="190" height="8">Total [SUM(Lines."Amount")|#,##0.00]</text></summary>
</report>
)";

class ReportEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(engine.loadFromStream(kSalesLayout)) << engine.errorText().toStdString();
        engine.variables().set(QStringLiteral("rmUserName"), QStringLiteral("星光KTV"));
        engine.variables().set(QStringLiteral("rmReportName"), QStringLiteral("营业日报"));
        engine.variables().set(QStringLiteral("rmSysDate"), QStringLiteral("2026-03-09"));
    }

    void feed(const QList<QVariantList> &rows)
    {
        model = makeModel({QStringLiteral("Item"), QStringLiteral("Kind"), QStringLiteral("Amount")}, rows);
        engine.addDataSource(QStringLiteral("Lines"), model.get());
    }

    // Rows of one kind: Item1, Item2 ... of amount 10 each.
    static QList<QVariantList> manyRows(int count)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows << QVariantList{QStringLiteral("Item%1").arg(i), QStringLiteral("Drinks"), 10.0};
        return rows;
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ReportEngine engine;
    std::unique_ptr<QStandardItemModel> model;
    MessageRecorder messages;
};

} // namespace

TEST_F(ReportEngineTest, PdfShowsVariablesRowsGroupsAndSums)
{
    feed({{QStringLiteral("Beer"), QStringLiteral("Drinks"), 30},
          {QStringLiteral("Wine"), QStringLiteral("Drinks"), 1200.5},
          {QStringLiteral("Fruit"), QStringLiteral("Food"), 88}});
    ASSERT_TRUE(engine.exportPdf(path(QStringLiteral("sales.pdf"))));

    const QStringList lines = squeezedLines(pdfText(path(QStringLiteral("sales.pdf"))));
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("星光KTV"),
                         QStringLiteral("营业日报 2026-03-09"),
                         QStringLiteral("No Item Amount"),
                         QStringLiteral("Kind Drinks"),
                         QStringLiteral("1 Beer 30.00"),
                         QStringLiteral("2 Wine 1,200.50"),
                         QStringLiteral("Subtotal 1230.50 (2)"),
                         QStringLiteral("Kind Food"),
                         QStringLiteral("3 Fruit 88.00"),
                         QStringLiteral("Subtotal 88.00 (1)"),
                         QStringLiteral("Total 1,318.50"),
                         QStringLiteral("Page 1 of 1, 1318.50 on this page"),
                     }));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ReportEngineTest, LongReportsBreakIntoPagesWithHeadersFootersAndPageSums)
{
    feed(manyRows(40));
    PreparedReport report;
    ASSERT_TRUE(engine.prepare(report)) << engine.errorText().toStdString();
    const QList<QStringList> pages = pageTexts(report);
    ASSERT_EQ(pages.size(), 3);

    // Page 1: title, page header and group header end 36 mm down; the footer starts at 132 mm,
    // which leaves room for 16 rows of 6 mm. Page 2 takes 19 rows below its header, page 3 the rest.
    EXPECT_EQ(pages[0].mid(0, 6), (QStringList{QStringLiteral("星光KTV"), QStringLiteral("营业日报 2026-03-09"),
                                              QStringLiteral("No"), QStringLiteral("Item"), QStringLiteral("Amount"),
                                              QStringLiteral("Kind Drinks")}));
    EXPECT_EQ(pages[0].back(), QStringLiteral("Page 1 of 3, 160.00 on this page"));
    EXPECT_EQ(pages[1].mid(0, 3), (QStringList{QStringLiteral("No"), QStringLiteral("Item"), QStringLiteral("Amount")}));
    EXPECT_EQ(pages[1][3], QStringLiteral("17"));
    EXPECT_EQ(pages[1].back(), QStringLiteral("Page 2 of 3, 190.00 on this page"));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Subtotal 400.00 (40)")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Total 400.00")));
    EXPECT_EQ(pages[2].back(), QStringLiteral("Page 3 of 3, 50.00 on this page"));

    // Every band lies inside the printable area above the footer.
    for (const PreparedPage &page : report.pages) {
        for (const PreparedItem &item : page.items)
            EXPECT_LE(item.rect.bottom(), 148 - 10 + 1e-6);
    }
}

TEST_F(ReportEngineTest, EmptyQueryPrintsTitleHeadersAndZeroSums)
{
    feed({});
    PreparedReport report;
    ASSERT_TRUE(engine.prepare(report));
    ASSERT_EQ(report.pages.size(), 1);
    const QStringList texts = pageTexts(report).front();
    EXPECT_FALSE(texts.contains(QStringLiteral("Kind Drinks")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Total 0.00")));
}

TEST_F(ReportEngineTest, DirectPrintGivesTheAskedNumberOfCopies)
{
    feed(manyRows(20));
    engine.printer().setOutputFormat(QPrinter::PdfFormat);
    engine.printer().setOutputFileName(path(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(engine.print(2));

    const QString text = pdfText(path(QStringLiteral("printed.pdf")));
    EXPECT_EQ(text.count(QStringLiteral("星光KTV")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Page 1 of 2")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Page 2 of 2")), 2);
}

TEST_F(ReportEngineTest, LayoutReadingAQueryThatIsNotThereIsRefusedWithAMessage)
{
    const struct
    {
        const char *name;
        QByteArray layout;
        const char *message;
    } cases[] = {
        {"data band", kSalesLayout, "报表数据集“Lines”不存在"},
        {"field of another query",
         "<?ReportMachine version=\"1\"?><report><summary height=\"5\"><text width=\"9\" height=\"5\">[Bill.\"MT_ID\"]</text></summary></report>",
         "报表数据集“Bill”不存在"},
        {"own query without connection",
         "<?ReportMachine version=\"1\"?><report><query name=\"Bill\">Select 1 As A</query><summary height=\"5\"/></report>",
         "没有连接数据库"},
    };
    int runs = 0;
    const auto previous = ReportPreviewWindow::setModalRunner([&](ReportPreviewWindow &) { return ++runs; });
    for (const auto &c : cases) {
        messages.messages.clear();
        engine.clear();
        ASSERT_TRUE(engine.loadFromStream(c.layout)) << c.name;
        EXPECT_FALSE(engine.showPreview()) << c.name;
        EXPECT_FALSE(engine.print(1)) << c.name;
        ASSERT_EQ(messages.messages.size(), 2) << c.name;
        for (const QString &text : messages.texts())
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.message))) << c.name << ": " << text.toStdString();
    }
    EXPECT_EQ(runs, 0);
    ReportPreviewWindow::setModalRunner(previous);
}

TEST_F(ReportEngineTest, FieldMissingFromTheQueryIsNamed)
{
    model = makeModel({QStringLiteral("Item"), QStringLiteral("Kind")}, {{QStringLiteral("Beer"), QStringLiteral("Drinks")}});
    engine.addDataSource(QStringLiteral("lines"), model.get());
    EXPECT_FALSE(engine.exportPdf(path(QStringLiteral("x.pdf"))));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("报表数据集“Lines”中没有字段“Amount”")});
}

TEST_F(ReportEngineTest, UnreadableStoredLayoutIsShownAndLeavesAnEmptyReport)
{
    const QByteArray broken = "<?ReportMachine version=\"1\"?>\n<report>\n  <summary height=\"x\"/>\n</report>";
    EXPECT_FALSE(LoadReportDesign(engine, WrapReportBlob(broken)));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("报表格式无法读取(第3行)")));
    EXPECT_TRUE(engine.isEmpty());

    PreparedReport report;
    EXPECT_TRUE(engine.prepare(report));
    EXPECT_TRUE(report.pages.isEmpty());
}

TEST_F(ReportEngineTest, ClearDropsLayoutAndQueriesButKeepsTheVariables)
{
    feed(manyRows(1));
    engine.clear();
    EXPECT_TRUE(engine.isEmpty());
    EXPECT_EQ(engine.variables().value(QStringLiteral("rmUserName")).toString(), QStringLiteral("星光KTV"));
    ASSERT_TRUE(engine.loadFromStream(kSalesLayout));
    PreparedReport report;
    EXPECT_FALSE(engine.prepare(report)); // the query handed in before the clear is gone
}

TEST_F(ReportEngineTest, DocumentedExampleLayoutRuns)
{
    QFile doc(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../docs/report-layouts.md")));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("```xml\n"));
    ASSERT_GE(start, 0);
    const qsizetype end = text.indexOf(QStringLiteral("```"), start + 7);
    const QByteArray layout = text.mid(start + 7, end - start - 7).toUtf8();

    engine.clear();
    ASSERT_TRUE(engine.loadFromStream(layout)) << engine.errorText().toStdString();
    model = makeModel({QStringLiteral("PW_Name"), QStringLiteral("MT_ID"), QStringLiteral("R_No"), QStringLiteral("F_Price")},
                      {{QStringLiteral("现金"), QStringLiteral("M001"), QStringLiteral("A01"), 300},
                       {QStringLiteral("现金"), QStringLiteral("M002"), QStringLiteral("A02"), 120.5},
                       {QStringLiteral("会员卡"), QStringLiteral("M001"), QStringLiteral("A01"), 200}});
    engine.addDataSource(QStringLiteral("Pay"), model.get());
    engine.variables().set(QStringLiteral("rmCurClerkName"), QStringLiteral("张三"));
    PreparedReport report;
    ASSERT_TRUE(engine.prepare(report)) << engine.errorText().toStdString();
    const QStringList texts = pageTexts(report).front();
    for (const QString &expected : {QStringLiteral("付款方式: 现金"), QStringLiteral("小计(2笔)"), QStringLiteral("420.50"),
                                    QStringLiteral("付款方式: 会员卡"), QStringLiteral("620.50"), QStringLiteral("第1页 共1页")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
}
