#pragma once

#include <QRect>
#include <QString>

class QPainter;

// Draws `text` on one line at the top of `rect`, clipped to it, with the painter's current font
// and pen. The left edge moves 2 pixels right; `align` 0 draws left-aligned, 1 right-aligned and
// 2 centred (both also move the right edge 2 pixels left); any other value draws nothing.
void DrawCellText(QPainter &painter, const QRect &rect, int align, const QString &text);
