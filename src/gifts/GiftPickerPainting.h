#pragma once

#include "gifts/GiftPickerCells.h"

#include <QColor>
#include <QRect>

class QPainter;

// How the gift entry draws its type and item cells: a rounded frame on white, filled in the
// highlight colour for the current cell of a focused grid; an empty item cell is a plain fill.
namespace GiftPickerPainting {

void paintTypeCell(QPainter &painter, const QRect &rect, const TFoodType *type, bool highlighted);
void paintFoodCell(QPainter &painter, const QRect &rect, const TFood *food, bool highlighted);

// Row colours of the chosen-lines grid; invalid for a row in the grid's own colours.
QColor chosenLineColor(bool ifPack, bool ifPackChild, bool giftLine, bool autoFreed);

} // namespace GiftPickerPainting
