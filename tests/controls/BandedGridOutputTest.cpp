#include "XlsxSheetReader.h"

#include "controls/BandedResultGrid.h"
#include "controls/GridPrintPreview.h"
#include "controls/XlsxExporter.h"
#include "db/Dataset.h"
#include "support/DatabaseFixture.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

// A banded grid of two bills, written to a workbook and printed: the band row stands above
// the captions in both.
class BandedGridOutputTest : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        connection.executeNative(QStringLiteral("CREATE TABLE Bills (MT_ID text, R_No text, RoomMoney REAL, Cash REAL, Card REAL)"));
        connection.executeNative(QStringLiteral(
            "INSERT INTO Bills VALUES ('B1', 'A01', 1000.25, 300, 0), ('B2', 'A02', 234.31, 0, 88.5)"));
        query = std::make_unique<db::Dataset>(&connection);
        query->open(QStringLiteral("Select MT_ID, MT_ID As [基本信息_单号_N], R_No As [基本信息_房台_N], RoomMoney As [N_房费_Y],"
                                   " Cash As [付款_现金_Y], Card As [付款_刷卡_Y] From Bills Order By MT_ID"));
        grid = std::make_unique<controls::BandedResultGrid>();
        grid->buildBands(query.get(), controls::BandRules::Reopening, [](const QString &) { return 60; });
    }

    QTemporaryDir out;
    std::unique_ptr<db::Dataset> query;
    std::unique_ptr<controls::BandedResultGrid> grid;
};

TEST_F(BandedGridOutputTest, ExportWritesTheBandRowAboveTheCaptions)
{
    const QString file = out.filePath(QStringLiteral("summary.xlsx"));
    QString error;
    ASSERT_TRUE(controls::XlsxExporter::write(*grid, file, &error)) << error.toStdString();
    const QHash<QString, Cell> cells = readSheet(file);

    EXPECT_EQ(cells.value("A1").value, QStringLiteral("基本信息"));
    EXPECT_EQ(cells.value("D1").value, QStringLiteral("付款"));
    EXPECT_EQ(readMergedRanges(file), (QStringList{"A1:B1", "D1:E1"}));
    const QStringList captions{"单号", "房台", "房费", "现金", "刷卡"};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(cells.value(QString(QChar(u'A' + i)) + u'2').value, captions[i]) << i;
    EXPECT_EQ(cells.value("A3").value, QStringLiteral("B1"));
    EXPECT_EQ(cells.value("C4").value.toDouble(), 234.31);
    // The footer row under the last bill: the sums as numbers, the amounts and their sums under
    // the money format (the grid's footer shows them whole; a sheet that did would disagree
    // with a sum of its cells).
    EXPECT_EQ(cells.value("C5").value.toDouble(), 1234.56);
    EXPECT_EQ(cells.value("C5").format, QStringLiteral("0.00"));
    EXPECT_EQ(cells.value("C4").format, QStringLiteral("0.00"));
    EXPECT_EQ(cells.value("E5").value.toDouble(), 88.5);
    EXPECT_FALSE(cells.contains(QStringLiteral("A6")));
}

TEST_F(BandedGridOutputTest, PrintShowsTheBandRowAboveTheCaptions)
{
    const QString file = out.filePath(QStringLiteral("summary.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    controls::GridPrintPreview(grid.get()).print(&printer);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file,
                                                  QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput())
                                  .normalized(QString::NormalizationForm_KC)
                                  .split(u'\n', Qt::SkipEmptyParts);
    int bandLine = -1;
    int captionLine = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (bandLine < 0 && lines[i].contains(QStringLiteral("付款")))
            bandLine = i;
        if (captionLine < 0 && lines[i].contains(QStringLiteral("现金")))
            captionLine = i;
    }
    ASSERT_GE(bandLine, 0) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[bandLine].contains(QStringLiteral("基本信息")));
    EXPECT_EQ(captionLine, bandLine + 1);
}

} // namespace
