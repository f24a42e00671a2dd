#pragma once

#include "controls/GridColumn.h"

#include <QStyledItemDelegate>

namespace controls {

// Draws the cells of a status column as tags: the word centred in a rounded frame (corner 5,
// inset 2 pixels left and right, 1 top and bottom), frame and word in the status colour. A
// cell whose text has no tag is drawn as usual.
class StatusTagDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit StatusTagDelegate(const QList<StatusTag> &tags, QObject *parent = nullptr);

    // The tag of a cell text; nullptr when the text has none.
    const StatusTag *tagOf(const QString &text) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The frame of a tag within its cell.
    static QRect frameRect(const QRect &cell);

private:
    QList<StatusTag> m_tags;
};

} // namespace controls
