#pragma once

#include <QColor>

class QAbstractItemView;

namespace controls {

// Colours a grid's rows alternately: `even` for the first row and every second one after it,
// `odd` for the others.
void SetAlternatingRowColours(QAbstractItemView *view, const QColor &even, const QColor &odd);

} // namespace controls
