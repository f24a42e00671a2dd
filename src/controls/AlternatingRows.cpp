#include "controls/AlternatingRows.h"

#include <QAbstractItemView>
#include <QPalette>

namespace controls {

void SetAlternatingRowColours(QAbstractItemView *view, const QColor &even, const QColor &odd)
{
    QPalette palette = view->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, even);
        palette.setColor(group, QPalette::AlternateBase, odd);
    }
    view->setPalette(palette);
    view->setAlternatingRowColors(true);
}

} // namespace controls
