#include "controls/ColumnContentWidth.h"

#include "db/DatasetModel.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHash>
#include <QStyle>
#include <QTableView>
#include <QtMath>
#include <vector>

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

// What a column has shown so far: the longest text in character cells, and the digit patterns
// of the texts near it with their cells (a text two or more cells shorter than the longest is
// narrower than it in any font the grids use).
struct ColumnTexts
{
    int longest = 0;
    QHash<QString, int> patterns;

    void add(const QString &text, QChar digit)
    {
        if (text.isEmpty())
            return;
        const int cells = cellsOf(text);
        longest = qMax(longest, cells);
        if (cells + 2 >= longest)
            patterns.insert(digitPattern(text, digit), cells);
    }
};

void readTexts(const QAbstractItemModel *model, const QList<int> &columns, QChar digit, std::vector<ColumnTexts> &read)
{
    if (const auto *datasetModel = qobject_cast<const db::DatasetModel *>(model)) {
        datasetModel->forEachDistinctDisplayText(columns, [&](qsizetype i, const QString &text) { read[size_t(i)].add(text, digit); });
        return;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            read[size_t(i)].add(model->data(model->index(row, columns[i]), Qt::DisplayRole).toString(), digit);
    }
}

} // namespace

QList<int> ColumnContentWidths(const QTableView *view, const QList<int> &columns)
{
    QList<int> widths(columns.size(), 0);
    const QAbstractItemModel *model = view->model();
    if (!model)
        return widths;
    const QFontMetricsF metrics(view->font());
    const QChar digit = widestDigit(metrics);
    // A column the model lacks shows no text: it reads as empty and is given no width.
    std::vector<ColumnTexts> read(size_t(columns.size()));
    readTexts(model, columns, digit, read);
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
                        + (view->showGrid() ? 1 : 0);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i] < 0 || columns[i] >= model->columnCount())
            continue;
        const ColumnTexts &texts = read[size_t(i)];
        int widest = view->horizontalHeader()->sectionSizeHint(columns[i]);
        for (auto pattern = texts.patterns.cbegin(); pattern != texts.patterns.cend(); ++pattern) {
            if (pattern.value() + 2 >= texts.longest)
                widest = qMax(widest, qCeil(metrics.horizontalAdvance(pattern.key())) + margins);
        }
        widths[i] = widest;
    }
    return widths;
}

} // namespace controls
