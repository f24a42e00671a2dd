#include "controls/FrozenColumnsView.h"

#include "controls/FrozenColumns.h"
#include "controls/ResultGridHeader.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace controls {

FrozenColumnsView::FrozenColumnsView(QTableView *main)
    : QTableView(main)
    , m_main(main)
    , m_titles(new ResultGridHeader(this))
{
    setHorizontalHeader(m_titles);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(main->selectionBehavior());
    setSelectionMode(main->selectionMode());
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(main->verticalScrollMode());
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(main->verticalHeader()->defaultSectionSize());
    setFrameShape(QFrame::NoFrame);
    main->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    main->viewport()->stackUnder(this);
    main->installEventFilter(this);

    QHeaderView *mainTitles = main->horizontalHeader();
    connect(mainTitles, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < m_count)
            horizontalHeader()->resizeSection(column, size);
        place();
    });
    connect(mainTitles, &QHeaderView::geometriesChanged, this, &FrozenColumnsView::place);
    connect(m_titles, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_main && column < m_count)
            m_main->horizontalHeader()->resizeSection(column, size);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, main->verticalScrollBar(), &QScrollBar::setValue);
    connect(main->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    hide();
}

void FrozenColumnsView::setFrozenCount(int count)
{
    m_count = count;
    followMain();
}

void FrozenColumnsView::followMain()
{
    if (!m_main)
        return;
    if (model() != m_main->model()) {
        setModel(m_main->model());
        if (model()) {
            connect(model(), &QAbstractItemModel::modelReset, this, &FrozenColumnsView::applyHiddenColumns);
            connect(model(), &QAbstractItemModel::columnsInserted, this, &FrozenColumnsView::applyHiddenColumns);
            // The grid replaces its model on a new dataset: follow the one that replaced it.
            connect(model(), &QObject::destroyed, this, &FrozenColumnsView::followMain);
        }
    }
    setAlternatingRowColors(m_main->alternatingRowColors());
    if (m_main->selectionModel() && selectionModel() != m_main->selectionModel())
        setSelectionModel(m_main->selectionModel());
    applyHiddenColumns();
}

void FrozenColumnsView::applyHiddenColumns()
{
    if (!m_main || !model()) {
        hide();
        return;
    }
    const QHeaderView *mainTitles = m_main->horizontalHeader();
    for (int column = 0; column < model()->columnCount(); ++column) {
        setColumnHidden(column, column >= m_count || mainTitles->isSectionHidden(column));
        if (column < m_count)
            horizontalHeader()->resizeSection(column, mainTitles->sectionSize(column));
    }
    setVisible(m_count > 0 && model()->columnCount() > 0);
    verticalScrollBar()->setValue(m_main->verticalScrollBar()->value());
    place();
}

void FrozenColumnsView::place()
{
    if (!m_main || isHidden())
        return;
    const QWidget *viewport = m_main->viewport();
    const int titlesHeight = m_main->horizontalHeader()->isVisible() ? m_main->horizontalHeader()->height() : 0;
    horizontalHeader()->setFixedHeight(titlesHeight);
    setGeometry(viewport->x(), m_main->frameWidth(), FrozenColumns::width(m_main->horizontalHeader(), m_count),
                viewport->height() + titlesHeight);
}

bool FrozenColumnsView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_main && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QTableView::eventFilter(watched, event);
}

} // namespace controls
