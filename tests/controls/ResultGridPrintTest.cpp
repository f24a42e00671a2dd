#include "ResultGridFixture.h"

#include "controls/GridPrintPreview.h"
#include "core/ModalRunner.h"

#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

namespace {

class ResultGridPrintTest : public ResultGridFixture
{
protected:
    // Prints the grid to a PDF file and answers pdftotext's text of it, pages split by "\f".
    QString printToPdf(const controls::GridPrintPreview &preview, const QStringList &pdftotextOptions = {})
    {
        const QString file = out.filePath(QStringLiteral("grid.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        preview.print(&printer);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), QStringList(pdftotextOptions) << QStringLiteral("-enc") << QStringLiteral("UTF-8") << file
                                                                                    << QStringLiteral("-"));
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        // Some ideographs come back as the look-alike radicals the font shares their glyphs with.
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    }

    QTemporaryDir out;
};

TEST_F(ResultGridPrintTest, PrintsTitleCaptionsRowsAndFooter)
{
    grid->setTitle(QStringLiteral("入库明细查询"));
    const QString text = printToPdf(controls::GridPrintPreview(grid.get()));
    for (const char *expected : {"入库明细查询", "品名", "金额", "单据日期", "百威啤酒", "芝华士", "Absolut", "1080.00", "2024-02-28",
                                    "合计", "26.00", "1246"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " missing in:\n" << text.toStdString();
    }
}

TEST_F(ResultGridPrintTest, LongListsRepeatTheCaptionsOnEveryPageAndEndWithTheFooter)
{
    connection.executeNative(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 220)"
        " INSERT INTO StockLines SELECT i, 'item' || i, 1, 2, '2024-03-01', NULL, NULL FROM n"));
    query->open();
    const QStringList pages = printToPdf(controls::GridPrintPreview(grid.get())).split(u'\f', Qt::SkipEmptyParts);
    QStringList printed;
    for (const QString &page : pages) {
        if (!page.trimmed().isEmpty())
            printed << page;
    }
    ASSERT_GE(printed.size(), 2);
    for (const QString &page : printed)
        EXPECT_TRUE(page.contains(QStringLiteral("单据日期")));
    EXPECT_TRUE(printed.first().contains(QStringLiteral("item100")));
    EXPECT_TRUE(printed.last().contains(QStringLiteral("item220")));
    EXPECT_TRUE(printed.last().contains(QStringLiteral("合计")));
    EXPECT_FALSE(printed.first().contains(QStringLiteral("合计")));
}

TEST_F(ResultGridPrintTest, WideGridIsShrunkToThePageWidth)
{
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->view()->setColumnWidth(column, 400);
    const auto rightmostWord = [this](bool fit) {
        controls::GridPrintPreview preview(grid.get());
        preview.setFitToPageWidth(fit);
        // -bbox: every word with its box, on pages whose width is given.
        const QString html = printToPdf(preview, {QStringLiteral("-bbox")});
        const double pageWidth = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(html).captured(1).toDouble();
        double right = 0;
        bool lastCaption = false;
        QRegularExpressionMatchIterator words = QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>")).globalMatch(html);
        while (words.hasNext()) {
            const QRegularExpressionMatch word = words.next();
            right = std::max(right, word.captured(1).toDouble());
            lastCaption = lastCaption || word.captured(2) == QStringLiteral("方向");
        }
        return std::make_tuple(right, pageWidth, lastCaption);
    };
    const auto [fittedRight, pageWidth, fittedLast] = rightmostWord(true);
    ASSERT_GT(pageWidth, 0);
    EXPECT_TRUE(fittedLast);
    EXPECT_LE(fittedRight, pageWidth);
    const auto [cutRight, cutPageWidth, cutLast] = rightmostWord(false);
    EXPECT_FALSE(cutLast && cutRight <= cutPageWidth); // without fitting the last column falls off the page
}

TEST_F(ResultGridPrintTest, PreviewWindowRunsThroughTheModalRunnerAndShowsTheGrid)
{
    bool preview = false;
    int pages = 0;
    ModalRunnerScope runner([&](QDialog *dialog) {
        preview = qobject_cast<QPrintPreviewDialog *>(dialog) != nullptr;
        if (auto *widget = dialog->findChild<QPrintPreviewWidget *>()) {
            widget->updatePreview();
            pages = widget->pageCount();
        }
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(controls::GridPrintPreview(grid.get()).exec(), int(QDialog::Rejected));
    EXPECT_TRUE(preview);
    EXPECT_EQ(pages, 1);
}

} // namespace
