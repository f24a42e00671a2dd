#pragma once

#include <QPointer>
#include <QWidget>

class QTableView;

namespace controls {

class GridFooterValues;

// The footer row drawn under a table view: one cell per column, lined up with the columns as
// they are resized, moved, hidden and scrolled sideways, showing the footer values' texts.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    GridFooter(QTableView *view, GridFooterValues *values, QWidget *parent = nullptr);

    // The first `count` columns stay at the left edge while the rest scroll (a frozen band).
    void setFrozenColumns(int count);

    // The width a column needs for its footer cell to show `text` whole.
    int widthFor(const QString &text) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // X of the view's first data pixel in this widget's co-ordinates.
    int viewportLeft() const;

    QPointer<QTableView> m_view;
    QPointer<GridFooterValues> m_values;
    int m_frozenColumns = 0;
};

} // namespace controls
