#include "controls/FrozenTreeColumns.h"

#include "controls/BandedTreeHeader.h"
#include "controls/FrozenColumns.h"

#include <QEvent>
#include <QScrollBar>

namespace controls {

FrozenTreeColumns::FrozenTreeColumns(QTreeView *main, BandedTreeHeader *titles)
    : QTreeView(main)
    , m_main(main)
    , m_titles(titles)
{
    setHeader(titles);
    titles->setStretchLastSection(false);
    setModel(main->model());
    setSelectionModel(main->selectionModel());
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(main->selectionBehavior());
    setSelectionMode(main->selectionMode());
    setUniformRowHeights(main->uniformRowHeights());
    setIndentation(main->indentation());
    setRootIsDecorated(main->rootIsDecorated());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    main->viewport()->stackUnder(this);
    main->installEventFilter(this);

    QHeaderView *mainTitles = main->header();
    connect(mainTitles, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < m_count)
            header()->resizeSection(column, size);
        place();
    });
    connect(mainTitles, &QHeaderView::geometriesChanged, this, &FrozenTreeColumns::place);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_main && column < m_count)
            m_main->header()->resizeSection(column, size);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, main->verticalScrollBar(), &QScrollBar::setValue);
    connect(main->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(main, &QTreeView::expanded, this, &QTreeView::expand);
    connect(main, &QTreeView::collapsed, this, &QTreeView::collapse);
    connect(this, &QTreeView::expanded, main, &QTreeView::expand);
    connect(this, &QTreeView::collapsed, main, &QTreeView::collapse);
    hide();
}

void FrozenTreeColumns::setFrozenCount(int count)
{
    m_count = count;
    followMain();
}

void FrozenTreeColumns::followMain()
{
    if (!m_main || !model()) {
        hide();
        return;
    }
    const QHeaderView *mainTitles = m_main->header();
    for (int column = 0; column < model()->columnCount(); ++column) {
        setColumnHidden(column, column >= m_count || mainTitles->isSectionHidden(column));
        if (column < m_count)
            header()->resizeSection(column, mainTitles->sectionSize(column));
    }
    copyExpansion(QModelIndex());
    setVisible(m_count > 0 && model()->columnCount() > 0);
    verticalScrollBar()->setValue(m_main->verticalScrollBar()->value());
    place();
}

void FrozenTreeColumns::copyExpansion(const QModelIndex &parent)
{
    for (int row = 0; row < model()->rowCount(parent); ++row) {
        const QModelIndex index = model()->index(row, 0, parent);
        if (!model()->hasChildren(index))
            continue;
        setExpanded(index, m_main->isExpanded(index));
        copyExpansion(index);
    }
}

void FrozenTreeColumns::place()
{
    if (!m_main || isHidden())
        return;
    const QWidget *viewport = m_main->viewport();
    const int titlesHeight = m_main->header()->isVisible() ? m_main->header()->height() : 0;
    header()->setFixedHeight(titlesHeight);
    setGeometry(viewport->x(), m_main->frameWidth(), FrozenColumns::width(m_main->header(), m_count),
                viewport->height() + titlesHeight);
}

bool FrozenTreeColumns::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_main && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QTreeView::eventFilter(watched, event);
}

} // namespace controls
