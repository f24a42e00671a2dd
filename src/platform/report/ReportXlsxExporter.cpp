#include "platform/report/ReportXlsxExporter.h"

#include "db/NumberTypes.h"
#include "platform/report/ReportUnits.h"

#include "platform/report/ReportTextRows.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <list>
#include <xlsxwriter.h>

namespace {

constexpr double kSameColumnMm = 0.5;

double mmToPixels(double mm)
{
    return mm * kScreenDpi / kMmPerInch;
}

// Excel's column width in characters of the default font for a width in millimetres.
double columnWidth(double mm)
{
    return std::max((mmToPixels(mm) - 5) / 7, 0.5);
}

bool isExcelNumberFormat(const QString &format)
{
    static const QRegularExpression pattern(QStringLiteral("^[#,0]*(\\.[0#]+)?$"));
    return !format.isEmpty() && pattern.match(format).hasMatch();
}

// The cell formats of one workbook, one per distinct look.
class FormatCache
{
public:
    explicit FormatCache(lxw_workbook *workbook)
        : m_workbook(workbook)
    {
    }

    lxw_format *of(const PreparedItem &item, bool number)
    {
        const QString numberFormat = number && isExcelNumberFormat(item.format) ? item.format : QString();
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                                .arg(item.font.family())
                                .arg(item.font.pointSizeF())
                                .arg(int(item.font.bold()) | int(item.font.italic()) << 1 | int(item.font.underline()) << 2)
                                .arg(item.color.rgb())
                                .arg(int(item.alignment))
                                .arg(item.wordWrap)
                                .arg(item.borders)
                                .arg(numberFormat)
                                .arg(number);
        if (lxw_format *format = m_formats.value(key))
            return format;
        lxw_format *format = workbook_add_format(m_workbook);
        const QByteArray family = item.font.family().toUtf8();
        format_set_font_name(format, family.constData());
        format_set_font_size(format, item.font.pointSizeF());
        if (item.font.bold())
            format_set_bold(format);
        if (item.font.italic())
            format_set_italic(format);
        if (item.font.underline())
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
        format_set_font_color(format, item.color.rgb() & 0xFFFFFF);
        const Qt::Alignment h = item.alignment & Qt::AlignHorizontal_Mask;
        format_set_align(format, h & Qt::AlignHCenter ? LXW_ALIGN_CENTER : h & Qt::AlignRight ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
        const Qt::Alignment v = item.alignment & Qt::AlignVertical_Mask;
        format_set_align(format, v & Qt::AlignTop      ? LXW_ALIGN_VERTICAL_TOP
                                 : v & Qt::AlignBottom ? LXW_ALIGN_VERTICAL_BOTTOM
                                                       : LXW_ALIGN_VERTICAL_CENTER);
        if (item.wordWrap)
            format_set_text_wrap(format);
        if (item.borders & ReportBorderLeft)
            format_set_left(format, LXW_BORDER_THIN);
        if (item.borders & ReportBorderTop)
            format_set_top(format, LXW_BORDER_THIN);
        if (item.borders & ReportBorderRight)
            format_set_right(format, LXW_BORDER_THIN);
        if (item.borders & ReportBorderBottom)
            format_set_bottom(format, LXW_BORDER_THIN);
        if (!numberFormat.isEmpty()) {
            const QByteArray text = numberFormat.toUtf8();
            format_set_num_format(format, text.constData());
        }
        m_formats.insert(key, format);
        return format;
    }

private:
    lxw_workbook *m_workbook;
    QHash<QString, lxw_format *> m_formats;
};

// Column starts of a worksheet: the distinct left edges of its texts.
QList<double> columnStarts(const QList<PreparedPage> &pages)
{
    QList<double> lefts;
    for (const PreparedPage &page : pages) {
        for (const PreparedItem &item : page.items) {
            if (item.kind == ReportObject::Text || item.kind == ReportObject::Picture)
                lefts << item.rect.left();
        }
    }
    std::sort(lefts.begin(), lefts.end());
    QList<double> starts;
    for (double left : lefts) {
        if (starts.isEmpty() || left > starts.back() + kSameColumnMm)
            starts << left;
    }
    return starts;
}

int columnOf(const QList<double> &starts, double left)
{
    int column = 0;
    while (column + 1 < starts.size() && starts[column + 1] <= left + kSameColumnMm)
        ++column;
    return column;
}

class SheetWriter
{
public:
    SheetWriter(lxw_worksheet *sheet, FormatCache &formats, std::list<QByteArray> &pictures)
        : m_sheet(sheet)
        , m_formats(formats)
        , m_pictures(pictures)
    {
    }

    void write(const QList<PreparedPage> &pages)
    {
        m_starts = columnStarts(pages);
        setColumnWidths(pages);
        for (const PreparedPage &page : pages)
            writePage(page);
    }

private:
    void setColumnWidths(const QList<PreparedPage> &pages)
    {
        for (int column = 0; column < m_starts.size(); ++column) {
            double width = 0;
            if (column + 1 < m_starts.size()) {
                width = m_starts[column + 1] - m_starts[column];
            } else {
                for (const PreparedPage &page : pages) {
                    for (const PreparedItem &item : page.items) {
                        if (item.kind == ReportObject::Text && columnOf(m_starts, item.rect.left()) == column)
                            width = std::max(width, item.rect.right() - m_starts[column]);
                    }
                }
            }
            worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), columnWidth(width), nullptr);
        }
    }

    void writePage(const PreparedPage &page)
    {
        const QList<ReportTextRows::Row> rows = ReportTextRows::of(page);
        const lxw_row_t firstRow = m_nextRow;
        for (const ReportTextRows::Row &row : rows) {
            double height = 0;
            QSet<int> used;
            for (const PreparedItem *item : row) {
                height = std::max(height, item->rect.height());
                writeCell(*item, used);
            }
            worksheet_set_row(m_sheet, m_nextRow, height * 72 / kMmPerInch, nullptr);
            ++m_nextRow;
        }
        for (const PreparedItem &item : page.items) {
            if (item.kind != ReportObject::Picture || item.image.isNull())
                continue;
            lxw_row_t anchor = firstRow;
            for (int index = 0; index < rows.size(); ++index) {
                if (rows[index].front()->rect.top() <= item.rect.top() + kSameColumnMm)
                    anchor = firstRow + lxw_row_t(index);
            }
            insertPicture(item, anchor);
        }
    }

    void writeCell(const PreparedItem &item, QSet<int> &used)
    {
        const int first = columnOf(m_starts, item.rect.left());
        int last = first;
        while (last + 1 < m_starts.size() && m_starts[last + 1] < item.rect.right() - kSameColumnMm
               && !used.contains(last + 1))
            ++last;
        const bool number = db::isNumberType(item.value.typeId()) && item.text.trimmed() == item.text && !item.text.isEmpty();
        lxw_format *format = m_formats.of(item, number);
        const QByteArray text = item.text.toUtf8();
        if (last > first)
            worksheet_merge_range(m_sheet, m_nextRow, lxw_col_t(first), m_nextRow, lxw_col_t(last), text.constData(), format);
        if (number)
            worksheet_write_number(m_sheet, m_nextRow, lxw_col_t(first), item.value.toDouble(), format);
        else if (last == first)
            worksheet_write_string(m_sheet, m_nextRow, lxw_col_t(first), text.constData(), format);
        for (int column = first; column <= last; ++column)
            used.insert(column);
    }

    void insertPicture(const PreparedItem &item, lxw_row_t row)
    {
        QByteArray &png = m_pictures.emplace_back();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!item.image.save(&buffer, "PNG"))
            return;
        const QSizeF fitted = QSizeF(item.image.size()).scaled(QSizeF(mmToPixels(item.rect.width()), mmToPixels(item.rect.height())),
                                                               Qt::KeepAspectRatio);
        lxw_image_options options{};
        options.x_scale = fitted.width() / item.image.width();
        options.y_scale = fitted.height() / item.image.height();
        worksheet_insert_image_buffer_opt(m_sheet, row, lxw_col_t(columnOf(m_starts, item.rect.left())),
                                          reinterpret_cast<const unsigned char *>(png.constData()), size_t(png.size()),
                                          &options);
    }

    lxw_worksheet *m_sheet;
    FormatCache &m_formats;
    std::list<QByteArray> &m_pictures;
    QList<double> m_starts;
    lxw_row_t m_nextRow = 0;
};

} // namespace

bool ReportXlsxExporter::run(const PreparedReport &report, const QString &fileName, QString *error)
{
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("无法写入文件%1").arg(fileName);
        return false;
    }
    FormatCache formats(workbook);
    std::list<QByteArray> pictures; // kept until the workbook is written
    const int pageCount = int(report.pages.size());
    for (int first = 0; first < std::max(pageCount, 1); first += kPagesPerSheet) {
        const QByteArray name = QStringLiteral("Sheet%1").arg(first / kPagesPerSheet + 1).toUtf8();
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, name.constData());
        SheetWriter(sheet, formats, pictures).write(report.pages.mid(first, kPagesPerSheet));
    }
    const lxw_error status = workbook_close(workbook);
    if (status != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("无法写入文件%1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(status)));
        return false;
    }
    return true;
}
