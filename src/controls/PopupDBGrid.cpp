#include "controls/PopupDBGrid.h"

#include <QHeaderView>
#include <QPainter>

namespace {

constexpr int kIndicatorWidth = 12;

// The indicator column: empty cells, with a small triangle beside the current row.
class IndicatorHeader : public QHeaderView
{
public:
    explicit IndicatorHeader(QTableView *view)
        : QHeaderView(Qt::Vertical, view)
        , m_view(view)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedWidth(kIndicatorWidth);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        painter->fillRect(rect, palette().button());
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (m_view->currentIndex().row() != logicalIndex)
            return;
        const QPoint c = rect.center();
        const QPolygon arrow({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)});
        painter->setBrush(palette().color(QPalette::ButtonText));
        painter->drawPolygon(arrow);
    }

private:
    QTableView *m_view;
};

} // namespace

TPopupDBGrid::TPopupDBGrid(QWidget *edit)
    : QTableView(edit)
    , m_edit(edit)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setVerticalHeader(new IndicatorHeader(this));
    horizontalHeader()->setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->setHighlightSections(false);
    // The list never has the focus: draw its selection in the colours of a focused list, the
    // chosen row in white on the highlight.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    setOptions(kDefaultOptions);
    setScrollBars(PopupScrollBars::Vertical);
}

void TPopupDBGrid::setOptions(PopupGridOptions options)
{
    m_options = options;
    horizontalHeader()->setVisible(options.testFlag(PopupGridOption::Titles));
    horizontalHeader()->setSectionResizeMode(options.testFlag(PopupGridOption::ColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    verticalHeader()->setVisible(options.testFlag(PopupGridOption::Indicator));
    setShowGrid(options.testFlag(PopupGridOption::ColLines) || options.testFlag(PopupGridOption::RowLines));
    setSelectionBehavior(options.testFlag(PopupGridOption::RowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TPopupDBGrid::setScrollBars(PopupScrollBars bars)
{
    m_scrollBars = bars;
    const bool horizontal = bars == PopupScrollBars::Horizontal || bars == PopupScrollBars::Both;
    const bool vertical = bars == PopupScrollBars::Vertical || bars == PopupScrollBars::Both;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int TPopupDBGrid::titleHeight() const
{
    return m_options.testFlag(PopupGridOption::Titles) ? horizontalHeader()->sizeHint().height() : 0;
}

int TPopupDBGrid::rowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int TPopupDBGrid::indicatorWidth() const
{
    return m_options.testFlag(PopupGridOption::Indicator) ? kIndicatorWidth : 0;
}

void TPopupDBGrid::showRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount()) {
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        verticalHeader()->viewport()->update();
        return;
    }
    const QModelIndex current = currentIndex();
    const QModelIndex target = model()->index(row, current.isValid() ? current.column() : 0);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
    verticalHeader()->viewport()->update();
}
