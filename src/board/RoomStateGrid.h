#pragma once

#include "board/RoomState.h"

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class TBoardPainter;

// The board grid "grdRoomState": fixed-size cells without fixed rows or columns, scroll bars or
// border, as many columns and rows as fit the widget, each cell holding at most one room. It
// paints the cells with the board look, keeps the selected cell (left or right click, arrow
// keys), reports double-clicks and shows each room's hint after a short pause.
class TRoomStateGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGridLineWidth = 1;
    static constexpr int kDefaultCellWidth = 111;
    static constexpr int kDefaultCellHeight = 70;
    static constexpr int kHintPauseMs = 300;
    static constexpr int kHintShowMs = 60000;

    explicit TRoomStateGrid(QWidget *parent = nullptr);
    ~TRoomStateGrid() override;

    // Column width and row height; a size of 0 or less keeps the default (111 x 70).
    void setCellSize(int width, int height);
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }

    // Columns and rows that fit the widget: its width div (cell width + grid line), its height
    // div (cell height + grid line), each at least 1.
    int colCount() const { return m_cols; }
    int rowCount() const { return m_rows; }
    int pageSize() const { return m_cols * m_rows; }
    // Recomputes the columns and rows from the widget's size (also before it is first shown).
    void FormResize();

    // The room of a cell (nullptr for an empty cell or one outside the grid).
    const TRoomState *room(int col, int row) const;
    // Puts `room` in a cell (freeing what it held); nullptr empties the cell.
    void setRoom(int col, int row, std::unique_ptr<TRoomState> room);
    void clearRooms();

    QRect cellRect(int col, int row) const;
    // The cell under a point, as (col, row); (-1, -1) outside every cell.
    QPoint cellAt(const QPoint &pos) const;

    int selectedCol() const { return m_selCol; }
    int selectedRow() const { return m_selRow; }
    void selectCell(int col, int row);
    const TRoomState *selectedRoom() const { return room(m_selCol, m_selRow); }
    // Selects each cell whose room has this number, row by row and column by column (the last
    // one found stays selected); answers whether any was found.
    bool selectRoom(const QString &roomNumber);

    // The look changed: repaint with the new colours, fonts and pictures.
    void lookChanged();

    // The hint text built last and the cell rectangle it belongs to (one pixel wider and
    // taller than the cell).
    QString hintText() const { return m_hintText; }
    QRect hintCellRect() const { return m_hintCellRect; }
    // What the pointer moving to `pos` does to the hint: rebuilds it when the pointer entered
    // another cell, and restarts the hint pause.
    void trackHint(const QPoint &pos);

    QSize sizeHint() const override;

signals:
    void cellDoubleClicked();
    void hintCellChanged(const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showHint();
    const TBoardPainter &painter() const;

    int m_cellWidth = kDefaultCellWidth;
    int m_cellHeight = kDefaultCellHeight;
    int m_cols = 1;
    int m_rows = 1;
    std::vector<std::unique_ptr<TRoomState>> m_cells; // row-major, m_cols * m_rows
    int m_selCol = 0;
    int m_selRow = 0;

    QString m_hintText;
    QRect m_hintCellRect;
    QPoint m_hintPos;
    QTimer m_hintTimer;
    mutable std::unique_ptr<TBoardPainter> m_painter;
};
