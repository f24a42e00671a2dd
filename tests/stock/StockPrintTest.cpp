/*
 * Prints a stock-out query's grid to a PDF and searches the text that pdftotext, which must be
 * installed, reads back from it. The query has to run before the preview is made, so that there
 * are rows to print.
 */
#include "StockWindowHelpers.h"

#include "controls/GridPrintPreview.h"
#include "stock/DocumentWindows.h"
#include "support/StockFixture.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The stock-out lines printed through the grid's print preview to a PDF, read back with
// pdftotext: the title, the direction words and the footer as the grid shows them.
class StockPrintTest : public StockFixture
{
protected:
    QString printToPdf(const controls::GridPrintPreview &preview)
    {
        const QString file = out.filePath(QStringLiteral("lines.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        preview.print(&printer);
        QProcess pdftotext;
        // The final "-" sends the text to standard output, where it is read below.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
        // EXPECT, because ASSERT returns without a value and cannot stand in a function that
        // returns a string.
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        // NFKC turns compatibility forms of characters into their ordinary ones, so the searched
        // words match.
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }

    QTemporaryDir out;
};

TEST_F(StockPrintTest, ThePrintShowsTheDirectionWordsAndTheFooter)
{
    TfrmChuKuMingXiChaXun w;
    ASSERT_TRUE(w.runQuery());
    controls::GridPrintPreview preview(w.grid());
    preview.setFitToPageWidth(true);
    const QString text = printToPdf(preview);
    EXPECT_TRUE(text.contains(QStringLiteral("出库明细查询"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("领出"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("退还"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5.00"))) << "the footer of 数量";
    EXPECT_FALSE(text.contains(QStringLiteral("-1 "))) << "no raw direction";
}

} // namespace
