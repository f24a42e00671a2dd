#include "controls/ColumnContentWidth.h"

#include "db/DatasetModel.h"

#include <QAbstractItemModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHash>
#include <QStyle>
#include <QTableView>
#include <QtMath>

#include <array>
#include <vector>

namespace controls {

namespace {

// The advances of single characters in the grid's font, each asked of the font once: a text's
// width estimated as the sum of its characters' advances, without shaping the text.
class CharacterAdvances
{
public:
    explicit CharacterAdvances(const QFontMetricsF &metrics)
        : m_metrics(metrics)
    {
        m_latin.fill(-1);
        // Every digit counts as the widest one, so texts of one pattern estimate alike.
        qreal widestDigit = 0;
        for (char16_t d = u'0'; d <= u'9'; ++d)
            widestDigit = qMax(widestDigit, metrics.horizontalAdvance(QChar(d)));
        for (char16_t d = u'0'; d <= u'9'; ++d)
            m_latin[d] = widestDigit;
    }

    // The sum of the characters' advances; -1 for a text with characters that combine or pair
    // (surrogates, marks), whose width only shaping tells.
    qreal estimate(const QString &text)
    {
        qreal width = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < m_latin.size()) {
                qreal &advance = m_latin[u];
                if (advance < 0)
                    advance = m_metrics.horizontalAdvance(c);
                width += advance;
                continue;
            }
            if (u >= CjkFirst && u <= CjkLast) { // kana, ideographs: a table, not a hash
                if (m_cjk.empty())
                    m_cjk.assign(CjkLast - CjkFirst + 1, -1.0f);
                float &advance = m_cjk[u - CjkFirst];
                if (advance < 0)
                    advance = float(m_metrics.horizontalAdvance(c));
                width += advance;
                continue;
            }
            if (c.isSurrogate() || c.isMark())
                return -1;
            auto known = m_other.constFind(u);
            if (known == m_other.cend())
                known = m_other.insert(u, m_metrics.horizontalAdvance(c));
            width += known.value();
        }
        return width;
    }

private:
    static constexpr char16_t CjkFirst = 0x3000;
    static constexpr char16_t CjkLast = 0x9FFF;

    const QFontMetricsF &m_metrics;
    std::array<qreal, 0x250> m_latin{}; // ASCII and the Latin letters with accents
    std::vector<float> m_cjk;           // made at the first such character
    QHash<char16_t, qreal> m_other;
};

// The digit of the font that takes the most room.
QChar widestDigitOf(const QFontMetricsF &metrics)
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

// What a column has shown so far: the widest estimate of its texts and the texts whose estimate
// comes near it. Kerning and shaping make a text's width differ from its estimate by a few
// pixels at most, so a text whose estimate is `slack` below the widest one is narrower than it,
// whatever its letters ("PREMIUM COGNAC XO" beside the longer "house red wine, glass").
struct ColumnTexts
{
    qreal widest = 0;
    QHash<QString, qreal> near; // digit pattern -> estimate (-1: always measured)

    void add(const QString &text, CharacterAdvances &advances, QChar digit, qreal slack)
    {
        if (text.isEmpty())
            return;
        const qreal estimate = advances.estimate(text);
        if (estimate >= 0 && estimate + slack < widest)
            return;
        if (estimate > widest) {
            widest = estimate;
            // Drops the texts left behind now and then, not at every new widest one.
            if (near.size() > 64)
                near.removeIf([this, slack](const auto &entry) { return entry.value() >= 0 && entry.value() + slack < widest; });
        }
        near.insert(digitPattern(text, digit), estimate);
    }
};

void readTexts(const QAbstractItemModel *model, const QList<int> &columns, CharacterAdvances &advances, QChar digit,
               qreal slack, std::vector<ColumnTexts> &read)
{
    const auto add = [&](qsizetype i, const QString &text) { read[size_t(i)].add(text, advances, digit, slack); };
    if (const auto *datasetModel = qobject_cast<const db::DatasetModel *>(model)) {
        datasetModel->forEachDistinctDisplayText(columns, add);
        return;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            add(i, model->data(model->index(row, columns[i]), Qt::DisplayRole).toString());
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
    const QChar digit = widestDigitOf(metrics);
    CharacterAdvances advances(metrics);
    // More than kerning and shaping take from or add to a text's estimate.
    const qreal slack = 2 * metrics.averageCharWidth();
    // A column the model lacks shows no text: it reads as empty and is given no width.
    std::vector<ColumnTexts> read(size_t(columns.size()));
    readTexts(model, columns, advances, digit, slack, read);
    // The item delegate keeps a focus-frame margin and one pixel on each side of the text.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1)
                        + (view->showGrid() ? 1 : 0);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i] < 0 || columns[i] >= model->columnCount())
            continue;
        const ColumnTexts &texts = read[size_t(i)];
        int widest = view->horizontalHeader()->sectionSizeHint(columns[i]);
        for (auto pattern = texts.near.cbegin(); pattern != texts.near.cend(); ++pattern) {
            if (pattern.value() < 0 || pattern.value() + slack >= texts.widest)
                widest = qMax(widest, qCeil(metrics.horizontalAdvance(pattern.key())) + margins);
        }
        widths[i] = widest;
    }
    return widths;
}

} // namespace controls
