#include "controls/DeclaredBands.h"

namespace controls {

DeclaredBands DeclaredBands::of(const QList<GridColumn> &declared, int frozenColumns)
{
    DeclaredBands out;
    QStringList bandOf;
    bool anyBand = false;
    for (GridColumn column : declared) {
        const qsizetype bar = column.caption.indexOf(u'|');
        bandOf << (bar < 0 ? QString() : column.caption.left(bar));
        if (bar >= 0) {
            anyBand = true;
            column.caption = column.caption.mid(bar + 1);
        }
        out.columns << column;
    }
    if (!anyBand && frozenColumns <= 0)
        return out;
    for (int c = 0; c < out.columns.size(); ++c) {
        const bool fixed = c < frozenColumns;
        if (!out.bands.isEmpty() && out.bands.last().caption == bandOf[c] && out.bands.last().fixed == fixed) {
            ++out.bands.last().columnCount;
            continue;
        }
        GridBand band;
        band.caption = bandOf[c];
        band.firstColumn = c;
        band.columnCount = 1;
        band.fixed = fixed;
        out.bands << band;
    }
    return out;
}

} // namespace controls
