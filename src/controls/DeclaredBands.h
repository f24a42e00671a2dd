#pragma once

#include "controls/GridBand.h"
#include "controls/GridColumn.h"

#include <QList>

namespace controls {

// Declared columns with their bands: a caption "band|caption" puts the column under a band of
// that caption (neighbouring columns of one band share it), a caption without "|" under a
// captionless band; the first `frozenColumns` columns stay at the left edge (a band that crosses
// that edge is split there). Without any "|" and without frozen columns there are no bands: a
// plain grid.
struct DeclaredBands
{
    QList<GridColumn> columns; // the captions without their band part
    QList<GridBand> bands;

    static DeclaredBands of(const QList<GridColumn> &declared, int frozenColumns = 0);
};

} // namespace controls
