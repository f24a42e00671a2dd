#include "controls/StatusTagDelegate.h"

#include "core/DrawCellText.h"

#include <QApplication>
#include <QPainter>

namespace controls {

StatusTagDelegate::StatusTagDelegate(const QList<StatusTag> &tags, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_tags(tags)
{
}

const StatusTag *StatusTagDelegate::tagOf(const QString &text) const
{
    const QString trimmed = text.trimmed();
    for (const StatusTag &tag : m_tags) {
        if (tag.value == trimmed)
            return &tag;
    }
    return nullptr;
}

QRect StatusTagDelegate::frameRect(const QRect &cell)
{
    return cell.adjusted(2, 1, -2, -1);
}

void StatusTagDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const StatusTag *tag = tagOf(index.data(Qt::DisplayRole).toString());
    if (!tag) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection as the view draws them, without its text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(tag->colour);
    painter->setBrush(Qt::NoBrush);
    painter->setFont(option.font);
    const QRect frame = frameRect(option.rect);
    // A stroked QRect covers one pixel more than its size: the outline stays inside `frame`.
    painter->drawRoundedRect(frame.adjusted(0, 0, -1, -1), 5, 5);
    // The word centred in the frame; DrawCellText draws at the top, so the area is the text's
    // line height centred vertically.
    const int lineHeight = painter->fontMetrics().height();
    QRect textArea = frame;
    textArea.setTop(frame.top() + qMax(0, (frame.height() - lineHeight) / 2));
    DrawCellText(*painter, textArea, 2, tag->word);
    painter->restore();
}

} // namespace controls
