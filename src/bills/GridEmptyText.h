#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemView;
class QLabel;

// The text a grid shows in place of its rows while it has none ("无已选酒水", "无订房人"):
// a label over the view's viewport that follows the model's row count and the viewport's size.
class GridEmptyText : public QObject
{
    Q_OBJECT

public:
    GridEmptyText(QAbstractItemView *view, const QString &text);

    // The label; visible exactly while the view's model has no rows.
    QLabel *label() const { return m_label; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchModel();
    void update();

    QPointer<QAbstractItemView> m_view;
    QLabel *m_label = nullptr;
};
