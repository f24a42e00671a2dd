#pragma once

#include "controls/GridBand.h"
#include "controls/GridColumn.h"

#include <QList>

namespace controls {

// Declared columns with their bands: a caption "band|caption" puts the column under a band of
// that caption (neighbouring columns of one band share it), a caption without "|" under a
// captionless band; "upper|band|caption" puts that band under an upper band as well, drawn in a
// second band row above the first (a column without an upper part lies under a captionless
// upper band, and a band never crosses the edge of an upper band). The first `frozenColumns`
// columns stay at the left edge (a band that crosses that edge is split there). Without any "|"
// and without frozen columns there are no bands: a plain grid; without any upper part there are
// no upper bands.
struct DeclaredBands
{
    QList<GridColumn> columns; // the captions without their band parts
    QList<GridBand> bands;
    QList<GridBand> upperBands;

    // `splitCaptions` false keeps every caption as written, "|" included (only the frozen edge
    // then makes bands, captionless ones).
    static DeclaredBands of(const QList<GridColumn> &declared, int frozenColumns = 0, bool splitCaptions = true);
};

} // namespace controls
