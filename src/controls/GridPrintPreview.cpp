#include "controls/GridPrintPreview.h"

#include "controls/GridFooterValues.h"
#include "controls/ResultGrid.h"
#include "core/ModalRunner.h"
#include "core/WindowPlacement.h"
#include "db/DatasetModel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTableView>
#include <algorithm>
#include <numeric>

namespace controls {

namespace {

// The screen resolution column widths are given in.
constexpr double kScreenDpi = 96.0;
// Space between a cell's frame and its text, in screen pixels.
constexpr double kCellMargin = 3.0;

// Lays the grid out on the pages of one printer and draws them.
class GridPagePainter
{
public:
    GridPagePainter(const ResultGrid &grid, QPrinter &printer, QPainter &painter)
        : m_grid(grid)
        , m_model(*grid.model())
        , m_printer(printer)
        , m_painter(painter)
        , m_columns(grid.shownColumns())
    {
        m_font = QFont(grid.view()->font(), &printer);
        m_titleFont = m_font;
        m_titleFont.setPointSizeF(m_font.pointSizeF() * 1.5);
        m_titleFont.setBold(true);
        m_painter.setFont(m_font);
        m_scale = printer.logicalDpiX() / kScreenDpi;
        m_margin = kCellMargin * m_scale;
    }

    void layOut(bool optimalWidths, bool fitToPageWidth)
    {
        const QFontMetricsF metrics(m_font, &m_printer);
        m_rowHeight = metrics.height() + 2 * m_margin;
        m_widths.clear();
        for (int column : m_columns) {
            double width = m_grid.columnWidth(column) * m_scale;
            if (optimalWidths)
                width = optimalWidth(column, metrics);
            m_widths << width;
        }
        const double total = std::accumulate(m_widths.begin(), m_widths.end(), 0.0);
        m_pageWidth = m_printer.width();
        m_pageHeight = m_printer.height();
        if (!fitToPageWidth || total <= 0)
            return;
        if (total < m_pageWidth) {
            for (double &width : m_widths)
                width *= m_pageWidth / total;
        } else {
            // Everything shrinks, text too, so that the widest row meets the page edges.
            const double shrink = m_pageWidth / total;
            m_painter.scale(shrink, shrink);
            m_pageWidth = total;
            m_pageHeight = m_printer.height() / shrink;
        }
    }

    void paint(const QString &title)
    {
        double y = startPage(title);
        const int rows = m_model.rowCount();
        for (int row = 0; row < rows; ++row) {
            if (y + m_rowHeight > m_pageHeight) {
                m_printer.newPage();
                y = startPage(title);
            }
            QStringList texts;
            QList<Qt::Alignment> alignments;
            for (int column : m_columns) {
                texts << m_model.displayText(row, column);
                alignments << alignmentOf(m_model.index(row, column).data(Qt::TextAlignmentRole));
            }
            paintRow(y, texts, alignments, false);
            y += m_rowHeight;
        }
        if (!m_grid.isFooterVisible())
            return;
        if (y + m_rowHeight > m_pageHeight) {
            m_printer.newPage();
            y = startPage(title);
        }
        QStringList texts;
        QList<Qt::Alignment> alignments;
        for (int column : m_columns) {
            const FooterCell cell = m_grid.footerValues()->cell(column);
            texts << cell.text;
            alignments << cell.alignment;
        }
        paintRow(y, texts, alignments, true);
    }

private:
    static Qt::Alignment alignmentOf(const QVariant &value)
    {
        return value.isValid() ? Qt::Alignment(value.toInt()) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    double optimalWidth(int column, const QFontMetricsF &metrics) const
    {
        double widest = metrics.horizontalAdvance(m_model.headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < m_model.rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(m_model.displayText(row, column)));
        widest = std::max(widest, metrics.horizontalAdvance(m_grid.footerValues()->text(column)));
        return widest + 2 * m_margin + 1;
    }

    // Draws the title and the captions at the top of a page; answers where the rows begin.
    double startPage(const QString &title)
    {
        double y = 0;
        if (!title.isEmpty()) {
            m_painter.setFont(m_titleFont);
            const double height = QFontMetricsF(m_titleFont, &m_printer).height() * 1.6;
            m_painter.setPen(Qt::black);
            m_painter.drawText(QRectF(0, 0, m_pageWidth, height), Qt::AlignCenter | Qt::TextSingleLine, title);
            m_painter.setFont(m_font);
            y += height;
        }
        if (!m_grid.bands().isEmpty()) {
            paintBandRow(y);
            y += m_rowHeight;
        }
        QStringList captions;
        QList<Qt::Alignment> alignments;
        for (int column : m_columns) {
            captions << m_model.headerData(column, Qt::Horizontal).toString();
            alignments << (Qt::AlignHCenter | Qt::AlignVCenter);
        }
        paintRow(y, captions, alignments, true);
        return y + m_rowHeight;
    }

    // One shaded cell per band, spanning the printed columns the band covers.
    void paintBandRow(double y)
    {
        const QList<GridBand> &bands = m_grid.bands();
        const QFontMetricsF metrics(m_painter.font(), &m_printer);
        double x = 0;
        int i = 0;
        while (i < m_columns.size()) {
            const int band = shownBandOfColumn(bands, m_columns[i]);
            double width = m_widths[i];
            int last = i;
            while (last + 1 < m_columns.size() && shownBandOfColumn(bands, m_columns[last + 1]) == band)
                width += m_widths[++last];
            const QRectF cell(x, y, width, m_rowHeight);
            m_painter.fillRect(cell, QColor(0xE8, 0xE8, 0xE8));
            m_painter.setPen(QPen(Qt::black, 0));
            m_painter.drawRect(cell);
            if (band >= 0) {
                const QRectF textRect = cell.adjusted(m_margin, 0, -m_margin, 0);
                m_painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                                   metrics.elidedText(bands[band].caption, Qt::ElideRight, textRect.width()));
            }
            x += width;
            i = last + 1;
        }
    }

    void paintRow(double y, const QStringList &texts, const QList<Qt::Alignment> &alignments, bool shaded)
    {
        double x = 0;
        const QFontMetricsF metrics(m_painter.font(), &m_printer);
        for (int i = 0; i < texts.size(); ++i) {
            const QRectF cell(x, y, m_widths[i], m_rowHeight);
            if (shaded)
                m_painter.fillRect(cell, QColor(0xE8, 0xE8, 0xE8));
            m_painter.setPen(QPen(Qt::black, 0));
            m_painter.drawRect(cell);
            const QRectF textRect = cell.adjusted(m_margin, 0, -m_margin, 0);
            const Qt::Alignment horizontal = alignments[i] & Qt::AlignHorizontal_Mask;
            m_painter.drawText(textRect, int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                               metrics.elidedText(texts[i], Qt::ElideRight, textRect.width()));
            x += m_widths[i];
        }
    }

    const ResultGrid &m_grid;
    const db::DatasetModel &m_model;
    QPrinter &m_printer;
    QPainter &m_painter;
    QList<int> m_columns;
    QList<double> m_widths;
    QFont m_font;
    QFont m_titleFont;
    double m_scale = 1;
    double m_margin = 0;
    double m_rowHeight = 0;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
};

} // namespace

GridPrintPreview::GridPrintPreview(const ResultGrid *grid)
    : m_grid(grid)
    , m_title(grid ? grid->title() : QString())
{
}

void GridPrintPreview::print(QPrinter *printer) const
{
    if (!m_grid || !m_grid->model() || !printer)
        return;
    QPainter painter(printer);
    if (!painter.isActive())
        return;
    GridPagePainter pages(*m_grid, *printer, painter);
    pages.layOut(m_optimalColumnWidths, m_fitToPageWidth);
    pages.paint(m_title);
}

int GridPrintPreview::exec(QWidget *parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter *target) { print(target); });
    // As large as the screen allows, the page fitted to its width: the rows read as printed.
    WindowPlacement::askWholeRoom(&dialog);
    if (auto *pages = dialog.findChild<QPrintPreviewWidget *>())
        pages->fitToWidth();
    return RunModal(&dialog);
}

} // namespace controls
