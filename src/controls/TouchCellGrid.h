#pragma once

#include <QWidget>
#include <functional>

// A fixed grid of large cells for a finger, painted by its owner: columns × rows cells that
// share the widget's area, numbered row by row from 0. A tap makes a cell current and reports
// it; the current cell is drawn highlighted while the grid has the focus.
class TouchCellGrid : public QWidget
{
    Q_OBJECT

public:
    // Paints cell `cell` into `rect`; `highlighted` for the current cell of a focused grid.
    using CellPainter = std::function<void(QPainter &painter, const QRect &rect, int cell, bool highlighted)>;

    TouchCellGrid(int columns, int rows, CellPainter painter, QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int cellCount() const { return m_columns * m_rows; }

    int currentCell() const { return m_current; }
    void setCurrentCell(int cell);
    QRect cellRect(int cell) const;
    // The cell under a point; -1 outside every cell.
    int cellAt(const QPoint &pos) const;

    // What a tap on the cell does: it becomes current and is reported.
    void tapCell(int cell);

signals:
    void cellTapped(int cell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_columns;
    int m_rows;
    CellPainter m_painter;
    int m_current = 0;
};
