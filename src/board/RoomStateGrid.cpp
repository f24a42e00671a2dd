#include "board/RoomStateGrid.h"

#include "board/BoardLook.h"
#include "board/BoardPainter.h"
#include "board/RoomHint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

TRoomStateGrid::TRoomStateGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("grdRoomState"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hintTimer.setSingleShot(true);
    m_hintTimer.setInterval(kHintPauseMs);
    connect(&m_hintTimer, &QTimer::timeout, this, &TRoomStateGrid::showHint);
    m_cells.resize(1);
    FormResize();
}

TRoomStateGrid::~TRoomStateGrid() = default;

QSize TRoomStateGrid::sizeHint() const
{
    return QSize(9 * (m_cellWidth + kGridLineWidth), 8 * (m_cellHeight + kGridLineWidth));
}

void TRoomStateGrid::setCellSize(int width, int height)
{
    m_cellWidth = width > 0 ? width : kDefaultCellWidth;
    m_cellHeight = height > 0 ? height : kDefaultCellHeight;
    FormResize();
    update();
}

void TRoomStateGrid::FormResize()
{
    const int cols = qMax(1, width() / (m_cellWidth + kGridLineWidth));
    const int rows = qMax(1, height() / (m_cellHeight + kGridLineWidth));
    if (cols == m_cols && rows == m_rows && m_cells.size() == size_t(cols * rows))
        return;
    // Cells that still exist keep their rooms; the next refresh fills the new layout.
    std::vector<std::unique_ptr<TRoomState>> cells(size_t(cols * rows));
    for (int r = 0; r < qMin(rows, m_rows); ++r) {
        for (int c = 0; c < qMin(cols, m_cols); ++c)
            cells[size_t(r * cols + c)] = std::move(m_cells[size_t(r * m_cols + c)]);
    }
    m_cells = std::move(cells);
    m_cols = cols;
    m_rows = rows;
    m_selCol = qBound(0, m_selCol, m_cols - 1);
    m_selRow = qBound(0, m_selRow, m_rows - 1);
}

const TRoomState *TRoomStateGrid::room(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        return nullptr;
    return m_cells[size_t(row * m_cols + col)].get();
}

void TRoomStateGrid::setRoom(int col, int row, std::unique_ptr<TRoomState> room)
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        return;
    m_cells[size_t(row * m_cols + col)] = std::move(room);
    update(cellRect(col, row));
}

void TRoomStateGrid::clearRooms()
{
    for (auto &cell : m_cells)
        cell.reset();
    update();
}

QRect TRoomStateGrid::cellRect(int col, int row) const
{
    return QRect(col * (m_cellWidth + kGridLineWidth), row * (m_cellHeight + kGridLineWidth), m_cellWidth, m_cellHeight);
}

QPoint TRoomStateGrid::cellAt(const QPoint &pos) const
{
    if (pos.x() < 0 || pos.y() < 0)
        return QPoint(-1, -1);
    const int col = pos.x() / (m_cellWidth + kGridLineWidth);
    const int row = pos.y() / (m_cellHeight + kGridLineWidth);
    if (col >= m_cols || row >= m_rows)
        return QPoint(-1, -1);
    return QPoint(col, row);
}

void TRoomStateGrid::selectCell(int col, int row)
{
    if (col < 0 || row < 0 || col >= m_cols || row >= m_rows)
        return;
    if (col == m_selCol && row == m_selRow)
        return;
    update(cellRect(m_selCol, m_selRow));
    m_selCol = col;
    m_selRow = row;
    update(cellRect(m_selCol, m_selRow));
}

bool TRoomStateGrid::selectRoom(const QString &roomNumber)
{
    bool found = false;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            const TRoomState *cell = room(c, r);
            if (cell && cell->RoomNumber == roomNumber) {
                selectCell(c, r);
                found = true;
            }
        }
    }
    return found;
}

void TRoomStateGrid::lookChanged()
{
    m_painter.reset();
    update();
}

const TBoardPainter &TRoomStateGrid::painter() const
{
    if (!m_painter)
        m_painter = std::make_unique<TBoardPainter>(BoardLook);
    return *m_painter;
}

void TRoomStateGrid::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), QColor(TBoardPainter::kEmptyCellColor));
    const TBoardPainter &cellPainter = painter();
    // The cell counts as selected while it is the current cell of the focused grid.
    const bool focused = hasFocus();
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            const QRect rect = cellRect(c, r);
            if (!event->rect().intersects(rect))
                continue;
            cellPainter.paintCell(p, rect, room(c, r), focused && c == m_selCol && r == m_selRow);
        }
    }
}

void TRoomStateGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TRoomStateGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint cell = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        if (cell.x() >= 0)
            selectCell(cell.x(), cell.y());
        setFocus(Qt::MouseFocusReason);
    }
    QWidget::mousePressEvent(event);
}

void TRoomStateGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit cellDoubleClicked();
}

void TRoomStateGrid::mouseMoveEvent(QMouseEvent *event)
{
    trackHint(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TRoomStateGrid::trackHint(const QPoint &pos)
{
    m_hintPos = pos;
    const QPoint cell = cellAt(pos);
    if (cell.x() >= 0 && !m_hintCellRect.contains(pos)) {
        m_hintCellRect = cellRect(cell.x(), cell.y()).adjusted(0, 0, 1, 1);
        emit hintCellChanged(m_hintCellRect);
        const TRoomState *state = room(cell.x(), cell.y());
        // An empty cell and a room being cleaned have no hint of their own.
        m_hintText = state ? RoomHintText(*state) : QString();
        QToolTip::hideText();
        m_hintTimer.start();
    }
}

void TRoomStateGrid::showHint()
{
    if (m_hintText.isEmpty() || !underMouse())
        return;
    QString text = m_hintText;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QToolTip::showText(mapToGlobal(m_hintPos), text, this, m_hintCellRect, kHintShowMs);
}

void TRoomStateGrid::leaveEvent(QEvent *event)
{
    m_hintTimer.stop();
    m_hintCellRect = QRect();
    QWidget::leaveEvent(event);
}

void TRoomStateGrid::keyPressEvent(QKeyEvent *event)
{
    int col = m_selCol;
    int row = m_selRow;
    switch (event->key()) {
    case Qt::Key_Left:
        --col;
        break;
    case Qt::Key_Right:
        ++col;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Home:
        col = 0;
        break;
    case Qt::Key_End:
        col = m_cols - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    selectCell(qBound(0, col, m_cols - 1), qBound(0, row, m_rows - 1));
    event->accept();
}

void TRoomStateGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update(cellRect(m_selCol, m_selRow));
}

void TRoomStateGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update(cellRect(m_selCol, m_selRow));
}
