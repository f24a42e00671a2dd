#include "platform/report/ReportOutput.h"

#include "platform/report/ReportPagePainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Paints `copies` runs of all pages on a paged device whose first page is already set up.
void paintPages(QPainter &painter, QPagedPaintDevice &device, const PreparedReport &report, int copies)
{
    const double pixelsPerMm = ReportPagePainter::pixelsPerMm(device);
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const PreparedPage &page : report.pages) {
            if (!first) {
                device.setPageLayout(ReportOutput::pageLayoutOf(page));
                device.newPage();
            }
            first = false;
            ReportPagePainter::paint(painter, page, pixelsPerMm);
        }
    }
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

QPageLayout ReportOutput::pageLayoutOf(const PreparedPage &page)
{
    const QSizeF size = page.size;
    const bool landscape = size.width() > size.height();
    const QSizeF upright = landscape ? size.transposed() : size;
    QPageLayout layout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

bool ReportOutput::writePdf(const PreparedReport &report, const QString &fileName, QString *error)
{
    QPdfWriter writer(fileName);
    writer.setTitle(report.name);
    writer.setCreator(QStringLiteral("Manager console"));
    writer.setResolution(600);
    if (!report.pages.isEmpty())
        writer.setPageLayout(pageLayoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        setError(error, QStringLiteral("无法写入文件%1").arg(fileName));
        return false;
    }
    paintPages(painter, writer, report, 1);
    painter.end();
    return true;
}

bool ReportOutput::print(const PreparedReport &report, QPrinter &printer, int copies, QString *error)
{
    if (report.pages.isEmpty())
        return true;
    copies = std::max(copies, 1);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report.pages.front()));
    printer.setDocName(report.name);
    const bool deviceCopies = printer.supportsMultipleCopies();
    printer.setCopyCount(deviceCopies ? copies : 1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        setError(error, printer.printerName().isEmpty() ? QStringLiteral("没有可用的打印机,报表没有打印")
                                                        : QStringLiteral("无法使用打印机%1,报表没有打印").arg(printer.printerName()));
        return false;
    }
    paintPages(painter, printer, report, deviceCopies ? 1 : copies);
    painter.end();
    return true;
}
