#include "controls/DeclaredBands.h"

#include <QStringList>

namespace controls {

namespace {

// Adds column `c` to the last band when it has the same caption, side of the frozen edge and
// (`sameParent`) upper band, else opens a new band with it.
void addToBands(QList<GridBand> &bands, const QString &caption, int c, bool fixed, bool sameParent)
{
    if (sameParent && !bands.isEmpty() && bands.last().caption == caption && bands.last().fixed == fixed) {
        ++bands.last().columnCount;
        return;
    }
    GridBand band;
    band.caption = caption;
    band.firstColumn = c;
    band.columnCount = 1;
    band.fixed = fixed;
    bands << band;
}

} // namespace

DeclaredBands DeclaredBands::of(const QList<GridColumn> &declared, int frozenColumns, bool splitCaptions)
{
    DeclaredBands out;
    QStringList bandOf;
    QStringList upperOf;
    bool anyBand = false;
    bool anyUpper = false;
    for (GridColumn column : declared) {
        const QStringList parts = splitCaptions ? column.caption.split(u'|') : QStringList{column.caption};
        if (parts.size() >= 3) {
            anyUpper = true;
            upperOf << parts[0];
            bandOf << parts[1];
            column.caption = parts.mid(2).join(u'|');
        } else {
            upperOf << QString();
            bandOf << (parts.size() == 2 ? parts[0] : QString());
            column.caption = parts.last();
        }
        anyBand = anyBand || parts.size() >= 2;
        out.columns << column;
    }
    if (!anyBand && frozenColumns <= 0)
        return out;
    for (int c = 0; c < out.columns.size(); ++c) {
        const bool fixed = c < frozenColumns;
        const int upperCount = out.upperBands.size();
        if (anyUpper)
            addToBands(out.upperBands, upperOf[c], c, fixed, true);
        // A column that opened a new upper band opens a new band too.
        addToBands(out.bands, bandOf[c], c, fixed, out.upperBands.size() == upperCount);
    }
    return out;
}

} // namespace controls
