#include "controls/ColumnContentWidth.h"

#include "db/DatasetModel.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QtMath>

namespace controls {

namespace {

// A text's length in character cells: a wide (CJK) character takes two.
int cellsOf(const QString &text)
{
    int cells = 0;
    for (const QChar c : text)
        cells += c.unicode() >= 0x2E80 ? 2 : 1;
    return cells;
}

// The digit of the font that takes the most room.
QChar widestDigit(const QFontMetricsF &metrics)
{
    QChar widest = u'0';
    qreal widestAdvance = metrics.horizontalAdvance(widest);
    for (char16_t d = u'1'; d <= u'9'; ++d) {
        const qreal advance = metrics.horizontalAdvance(QChar(d));
        if (advance > widestAdvance) {
            widest = QChar(d);
            widestAdvance = advance;
        }
    }
    return widest;
}

// `text` with every digit replaced by `digit`: at least as wide as `text` when `digit` is the
// widest, and the same for all texts of one pattern (times, dates, numbers of one length), so
// a column of tens of thousands of distinct numbers is measured a few times.
QString digitPattern(const QString &text, QChar digit)
{
    QString pattern = text;
    for (QChar &c : pattern) {
        if (c >= u'0' && c <= u'9')
            c = digit;
    }
    return pattern;
}

QList<QStringList> displayTexts(const QAbstractItemModel *model, const QList<int> &columns)
{
    if (const auto *datasetModel = qobject_cast<const db::DatasetModel *>(model))
        return datasetModel->distinctDisplayTexts(columns);
    QList<QStringList> texts(columns.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            texts[i] << model->data(model->index(row, columns[i]), Qt::DisplayRole).toString();
    }
    return texts;
}

} // namespace

QList<int> ColumnContentWidths(const QTableView *view, const QList<int> &columns)
{
    QList<int> widths(columns.size(), 0);
    const QAbstractItemModel *model = view->model();
    if (!model)
        return widths;
    QList<int> valid;
    for (const int column : columns) {
        if (column >= 0 && column < model->columnCount())
            valid << column;
    }
    const QList<QStringList> texts = displayTexts(model, valid);
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
                        + (view->showGrid() ? 1 : 0);
    const QFontMetricsF metrics(view->font());
    const QChar digit = widestDigit(metrics);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const qsizetype at = valid.indexOf(columns[i]);
        if (at < 0)
            continue;
        const QStringList &columnTexts = texts[at];
        int longest = 0;
        for (const QString &text : columnTexts)
            longest = qMax(longest, cellsOf(text));
        int widest = view->horizontalHeader()->sectionSizeHint(columns[i]);
        QSet<QString> measured;
        for (const QString &text : columnTexts) {
            if (text.isEmpty() || cellsOf(text) + 2 < longest)
                continue;
            const QString pattern = digitPattern(text, digit);
            if (measured.contains(pattern))
                continue;
            measured.insert(pattern);
            widest = qMax(widest, qCeil(metrics.horizontalAdvance(pattern)) + margins);
        }
        widths[i] = widest;
    }
    return widths;
}

} // namespace controls
