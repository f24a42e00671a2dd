#include "ReportTestSupport.h"

#include "platform/report/ReportCsvExporter.h"
#include "platform/report/ReportHtmlExporter.h"
#include "platform/report/ReportPdfExporter.h"
#include "platform/report/ReportXlsxExporter.h"
#include "support/MessageRecorder.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QByteArray kListLayout = R"(<?ReportMachine version="1"?>
<report name="List">
  <page size="A4" left="10" top="10" right="10" bottom="10"/>
  <reportTitle height="8">
    <text left="0" top="0" width="100" height="8" size="12" bold="1">[rmUserName]</text>
    <text left="100" top="0" width="90" height="8" align="right">[rmReportName]</text>
  </reportTitle>
  <masterData dataset="Lines" height="5">
    <text left="0" top="0" width="30" height="5" border="all">[Lines."Item"]</text>
    <text left="60" top="0" width="30" height="5" align="right">[Lines."Amount"|0.00]</text>
    <text left="30" top="0" width="30" height="5">[LINE#]</text>
    <line left="0" top="5" width="90" height="0"/>
  </masterData>
</report>
)";

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString unzipped(const QString &archive, const QString &member)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportExportTest : public ::testing::Test
{
protected:
    void prepare(const QList<QVariantList> &rows)
    {
        ASSERT_TRUE(engine.loadFromStream(kListLayout)) << engine.errorText().toStdString();
        engine.variables().set(QStringLiteral("rmUserName"), QStringLiteral("星光KTV"));
        engine.variables().set(QStringLiteral("rmReportName"), QStringLiteral("酒水清单"));
        model = makeModel({QStringLiteral("Item"), QStringLiteral("Amount")}, rows);
        engine.addDataSource(QStringLiteral("Lines"), model.get());
        ASSERT_TRUE(engine.prepare(report)) << engine.errorText().toStdString();
    }

    QList<QVariantList> manyRows(int count)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows << QVariantList{QStringLiteral("Item%1").arg(i), i * 1.5};
        return rows;
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ReportEngine engine;
    std::unique_ptr<QStandardItemModel> model;
    PreparedReport report;
};

} // namespace

TEST_F(ReportExportTest, CsvWritesOneRecordPerLineOfThePage)
{
    prepare({{QStringLiteral("Beer;Cold"), 30}, {QStringLiteral("Say \"hi\""), 1200.5}, {QStringLiteral("果盘"), 88}});
    ReportCsvExporter csv;
    QString error;
    ASSERT_TRUE(csv.run(report, path(QStringLiteral("list.csv")), &error)) << error.toStdString();
    EXPECT_EQ(readAll(path(QStringLiteral("list.csv"))),
              QByteArray("\xEF\xBB\xBF"
                         "\xE6\x98\x9F\xE5\x85\x89KTV;\xE9\x85\x92\xE6\xB0\xB4\xE6\xB8\x85\xE5\x8D\x95\r\n"
                         "\"Beer;Cold\";1;30.00\r\n"
                         "\"Say \"\"hi\"\"\";2;1200.50\r\n"
                         "\xE6\x9E\x9C\xE7\x9B\x98;3;88.00\r\n"));
}

TEST_F(ReportExportTest, PdfExporterWritesEveryPage)
{
    prepare(manyRows(60));
    ASSERT_EQ(report.pages.size(), 2);
    ReportPdfExporter pdf;
    QString error;
    ASSERT_TRUE(pdf.run(report, path(QStringLiteral("list.pdf")), &error)) << error.toStdString();
    const QString text = pdfText(path(QStringLiteral("list.pdf")));
    EXPECT_EQ(text.count(u'\f'), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Item60")));
    EXPECT_FALSE(pdf.run(report, path(QStringLiteral("missing/dir/list.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing/dir/list.pdf")));
}

TEST_F(ReportExportTest, HtmlWritesLinkedPagesWithEscapedTexts)
{
    prepare(manyRows(60) << QVariantList{QStringLiteral("<b>&"), 1});
    ReportHtmlExporter html;
    QString error;
    ASSERT_TRUE(html.run(report, path(QStringLiteral("list.html")), &error)) << error.toStdString();

    const QString first = QString::fromUtf8(readAll(path(QStringLiteral("list.html"))));
    const QString second = QString::fromUtf8(readAll(path(QStringLiteral("list_2.html"))));
    for (const QString &caption : {QStringLiteral("第一页"), QStringLiteral("下一页"), QStringLiteral("上一页"), QStringLiteral("最后一页")})
        EXPECT_TRUE(first.contains(caption)) << caption.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("<a href=\"list_2.html\">下一页</a>")));
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"list.html\">上一页</a>")));
    EXPECT_TRUE(first.contains(QStringLiteral(">星光KTV</div>")));
    EXPECT_TRUE(first.contains(QStringLiteral("<line ")));
    EXPECT_TRUE(second.contains(QStringLiteral("&lt;b")));
    EXPECT_TRUE(second.contains(QStringLiteral("&amp;</div>")));
    EXPECT_FALSE(second.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("list_3.html"))));
}

TEST_F(ReportExportTest, XlsxPutsTenPagesOnAWorksheetWithNumbersAsNumbers)
{
    prepare(manyRows(11 * 55));
    ASSERT_EQ(report.pages.size(), 12);
    ReportXlsxExporter xlsx;
    QString error;
    const QString file = path(QStringLiteral("list.xlsx"));
    ASSERT_TRUE(xlsx.run(report, file, &error)) << error.toStdString();

    const QString workbook = unzipped(file, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Sheet1\"")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Sheet2\"")));
    EXPECT_FALSE(workbook.contains(QStringLiteral("name=\"Sheet3\"")));
    const QString strings = unzipped(file, QStringLiteral("xl/sharedStrings.xml"));
    EXPECT_TRUE(strings.contains(QStringLiteral("星光KTV")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Item605")));
    EXPECT_FALSE(strings.contains(QStringLiteral("1.50"))); // amounts are numbers, not texts
    EXPECT_TRUE(unzipped(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("<v>1.5</v>")));
    EXPECT_TRUE(unzipped(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("formatCode=\"0.00\"")));
}
