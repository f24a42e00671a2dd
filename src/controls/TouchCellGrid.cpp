#include "controls/TouchCellGrid.h"

#include <QMouseEvent>
#include <QPainter>

TouchCellGrid::TouchCellGrid(int columns, int rows, CellPainter painter, QWidget *parent)
    : QWidget(parent)
    , m_columns(columns)
    , m_rows(rows)
    , m_painter(std::move(painter))
{
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TouchCellGrid::setCurrentCell(int cell)
{
    if (cell < 0 || cell >= cellCount() || cell == m_current)
        return;
    m_current = cell;
    update();
}

QRect TouchCellGrid::cellRect(int cell) const
{
    if (cell < 0 || cell >= cellCount())
        return {};
    const int column = cell % m_columns;
    const int row = cell / m_columns;
    // Spread the pixels that do not divide evenly over the cells, so the grid fills the widget.
    const int left = column * width() / m_columns;
    const int top = row * height() / m_rows;
    const int right = (column + 1) * width() / m_columns;
    const int bottom = (row + 1) * height() / m_rows;
    return QRect(left, top, right - left, bottom - top);
}

int TouchCellGrid::cellAt(const QPoint &pos) const
{
    if (!rect().contains(pos) || width() <= 0 || height() <= 0)
        return -1;
    const int column = std::min(pos.x() * m_columns / width(), m_columns - 1);
    const int row = std::min(pos.y() * m_rows / height(), m_rows - 1);
    return row * m_columns + column;
}

void TouchCellGrid::tapCell(int cell)
{
    if (cell < 0 || cell >= cellCount())
        return;
    setCurrentCell(cell);
    emit cellTapped(cell);
}

void TouchCellGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int cell = 0; cell < cellCount(); ++cell) {
        painter.save();
        m_painter(painter, cellRect(cell), cell, cell == m_current && hasFocus());
        painter.restore();
    }
}

void TouchCellGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tapCell(cellAt(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}

void TouchCellGrid::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void TouchCellGrid::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}
