#include "core/DrawCellText.h"

#include <QPainter>

void DrawCellText(QPainter &painter, const QRect &rect, int align, const QString &text)
{
    constexpr int kMargin = 2;
    QRect area = rect.adjusted(kMargin, 0, 0, 0);
    int horizontal = 0;
    switch (align) {
    case 0:
        horizontal = Qt::AlignLeft;
        break;
    case 1:
        horizontal = Qt::AlignRight;
        area.setRight(area.right() - kMargin);
        break;
    case 2:
        horizontal = Qt::AlignHCenter;
        area.setRight(area.right() - kMargin);
        break;
    default:
        return;
    }
    if (area.isEmpty() || text.isEmpty())
        return;
    // Without Qt::TextDontClip the text is clipped to the area.
    painter.drawText(area, horizontal | Qt::AlignTop | Qt::TextSingleLine, text);
}
