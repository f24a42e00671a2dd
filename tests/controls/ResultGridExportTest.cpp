#include "ResultGridFixture.h"
#include "XlsxSheetReader.h"

#include "controls/ResultGridActions.h"
#include "controls/SaveFileName.h"
#include "controls/XlsxExporter.h"
#include "support/MessageRecorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class ResultGridExportTest : public ResultGridFixture
{
protected:
    // Runs the export as the Excel command does, the save dialog answering `chosen`.
    void exportAs(const QString &chosen)
    {
        controls::SaveFileNameScope dialog([this, chosen](QWidget *, const QString &filter) {
            offeredFilter = filter;
            ++dialogs;
            return chosen;
        });
        GridEhExportToXls(grid.get());
    }

    QTemporaryDir out;
    QString offeredFilter;
    int dialogs = 0;
};

TEST_F(ResultGridExportTest, WritesCaptionsShownRowsTypedCellsAndFooter)
{
    GridEhTitleSort(grid.get(), Amount);
    GridEhTitleSort(grid.get(), Amount); // descending: 1080, 120.25, 45.5, 0.5
    grid->setColumnHidden(Photo, true);
    MessageRecorder messages;

    exportAs(out.filePath(QStringLiteral("stock")));

    EXPECT_EQ(offeredFilter, QStringLiteral("Excel文件(*.xlsx)"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    ASSERT_TRUE(QFile::exists(out.filePath(QStringLiteral("stock.xlsx"))));
    const QHash<QString, Cell> cells = readSheet(out.filePath(QStringLiteral("stock.xlsx")));

    // Captions in the shown order; the hidden picture column is left out.
    const QStringList captions{"No", "品名", "数量", "金额", "单据日期", "单据备注", "方向"};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(cells.value(QString(QChar(u'A' + i)) + u'1').value, captions[i]) << i;
    EXPECT_FALSE(cells.contains(QStringLiteral("H1")));

    // The first data row is the first row shown: 芝华士, with numbers as numbers and the date
    // as a date serial under a date format.
    EXPECT_EQ(cells.value("A2").type, QStringLiteral("n"));
    EXPECT_EQ(cells.value("A2").value, QStringLiteral("3"));
    EXPECT_EQ(cells.value("B2").type, QStringLiteral("s"));
    EXPECT_EQ(cells.value("B2").value, QStringLiteral("芝华士"));
    EXPECT_EQ(cells.value("C2").value.toDouble(), 9.0);
    EXPECT_EQ(cells.value("C2").format, QStringLiteral("0.00"));
    EXPECT_EQ(cells.value("D2").type, QStringLiteral("n"));
    EXPECT_EQ(cells.value("D2").value.toDouble(), 1080.0);
    EXPECT_EQ(cells.value("E2").type, QStringLiteral("n"));
    EXPECT_EQ(cells.value("E2").value.toDouble(), 45350.0); // 2024-02-28
    EXPECT_EQ(cells.value("E2").format, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(cells.value("F2").value, QStringLiteral("退还"));
    EXPECT_EQ(cells.value("B5").value, QStringLiteral("Absolut"));
    EXPECT_FALSE(cells.contains(QStringLiteral("C5"))); // an empty quantity stays empty

    // The footer row: the text, the count and the sums, as numbers under the footer formats.
    EXPECT_EQ(cells.value("A6").value, QStringLiteral("合计"));
    EXPECT_EQ(cells.value("B6").value, QStringLiteral("4"));
    EXPECT_EQ(cells.value("C6").value.toDouble(), 26.0);
    EXPECT_EQ(cells.value("D6").value.toDouble(), 1246.25);
    EXPECT_EQ(cells.value("D6").format, QStringLiteral("0.00")); // the column's, not the footer's "0"
    EXPECT_FALSE(cells.contains(QStringLiteral("A7")));
}

TEST_F(ResultGridExportTest, NumbersAreWrittenAsShownSoThatTheirSumIsTheFooter)
{
    // Amounts whose stored doubles are not what the grid shows: 0.1 + 0.2, 2.675 (held just
    // below), a third, and a half cent.
    connection.executeNative(QStringLiteral("UPDATE StockLines SET JinE = CASE DJ_No WHEN 1 THEN 0.1 + 0.2 WHEN 2 THEN 2.675"
                                            " WHEN 3 THEN 1.0 / 3 ELSE 1080.005 END, ShuLiang = 0.1 + 0.2"));
    query->open();
    grid->setColumnHidden(Photo, true);
    const QStringList shown = columnTexts(Amount);

    exportAs(out.filePath(QStringLiteral("money")));
    const QHash<QString, Cell> cells = readSheet(out.filePath(QStringLiteral("money.xlsx")));

    double sum = 0;
    for (int row = 0; row < 4; ++row) {
        const Cell cell = cells.value(QStringLiteral("D%1").arg(row + 2));
        EXPECT_EQ(cell.value.toDouble(), shown[row].toDouble()) << shown[row].toStdString();
        EXPECT_EQ(cell.format, QStringLiteral("0.00"));
        sum += cell.value.toDouble();
    }
    EXPECT_EQ(shown, (QStringList{"0.30", "2.68", "0.33", "1080.01"}));
    // The footer is the sum of the cells above it at the cent, under the money format.
    EXPECT_EQ(cells.value("D6").value.toDouble(), 1083.32);
    EXPECT_DOUBLE_EQ(sum, 1083.32);
    EXPECT_EQ(cells.value("D6").format, QStringLiteral("0.00"));
    // 0.1 + 0.2 is written as 0.3, without its binary tail.
    EXPECT_EQ(cells.value("C2").value, QStringLiteral("0.3"));
    EXPECT_EQ(cells.value("C6").value.toDouble(), 1.2);
}

TEST_F(ResultGridExportTest, FileNameGetsTheExtensionUnlessItEndsInExactlyXlsx)
{
    const struct
    {
        QString chosen;
        QString written;
    } cases[] = {
        {"report", "report.xlsx"},
        {"report.xlsx", "report.xlsx"},
        {"report.XLSX", "report.XLSX.xlsx"},
        {"report.xls", "report.xls.xlsx"},
        {"/data/v1.2/report", "/data/v1.2/report.xlsx"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(controls::exportFileName(c.chosen), c.written) << c.chosen.toStdString();

    exportAs(out.filePath(QStringLiteral("report.XLSX")));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("report.XLSX.xlsx"))));
}

TEST_F(ResultGridExportTest, TheSaveDialogAsksAboutTheNameWithItsExtension)
{
    controls::SaveFileDialog dialog(nullptr, controls::XlsxExporter::fileFilter(), controls::XlsxExporter::extension());
    dialog.setDirectory(out.path());

    // A new name is taken with the extension.
    dialog.selectFile(QStringLiteral("new"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{out.filePath(QStringLiteral("new.xlsx"))});

    // Typing "a" where "a.xlsx" exists: the dialog's own question names "a.xlsx"; answered
    // "No", nothing is chosen.
    QFile existing(out.filePath(QStringLiteral("a.xlsx")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    dialog.setResult(QDialog::Rejected);
    dialog.selectFile(QStringLiteral("a"));
    QString question;
    QTimer answer; // answers the question as soon as it shows
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            answer.stop();
            question = box->text();
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start(0);
    dialog.accept();
    answer.stop();
    EXPECT_TRUE(question.contains(QStringLiteral("a.xlsx"))) << question.toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ResultGridExportTest, CancelledDialogWritesNothingAndAFailedWriteIsReported)
{
    MessageRecorder messages;
    exportAs(QString());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());

    const QString unwritable = out.filePath(QStringLiteral("missing/report"));
    exportAs(unwritable);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(unwritable + QStringLiteral(".xlsx"))) << messages.texts().first().toStdString();
}

} // namespace
