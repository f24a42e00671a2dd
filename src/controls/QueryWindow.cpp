#include "controls/QueryWindow.h"

#include "controls/BandedResultGrid.h"
#include "controls/DeclaredBands.h"
#include "controls/DBBtnEdit.h"
#include "controls/GridEmptyText.h"
#include "controls/GridPrintPreview.h"
#include "controls/GroupedGrid.h"
#include "controls/MaskDate.h"
#include "controls/QueryChartView.h"
#include "controls/QueryDetailGrid.h"
#include "controls/QueryFilterBar.h"
#include "controls/QueryFilterTree.h"
#include "controls/QueryPanelView.h"
#include "controls/QuerySectionView.h"
#include "controls/ResultGridActions.h"
#include "core/BusyCursor.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/WindowPlacement.h"
#include "core/WindowRegistry.h"
#include "db/DbError.h"

#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace controls {

namespace {

db::Connection *sharedConnection()
{
    return Sysset ? &Sysset->acOkSys : nullptr;
}

// Enter in one box moves the focus on to the next, unless the box is a lookup with its list
// down (Enter there takes the row); the window's buttons never see that Enter.
class EnterMovesFocus : public QObject
{
public:
    EnterMovesFocus(QWidget *box, QWidget *next)
        : QObject(box)
        , m_box(box)
        , m_next(next)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (const auto *lookup = qobject_cast<TDBBtnEdit *>(m_box); lookup && lookup->isDroppedDown())
            return false;
        m_next->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QWidget *m_box;
    QWidget *m_next;
};

} // namespace

QueryWindow::QueryWindow(QueryWindowDescription description, QWidget *parent)
    : QDialog(parent)
    , m_description(std::move(description))
    , m_query(sharedConnection())
{
    setWindowTitle(m_description.title);
    const QueryContext start = context();
    QList<QueryFilter> filters = m_description.filters;
    for (QueryFilter &filter : filters) {
        for (const FilterTrigger &trigger : std::as_const(m_description.filterTriggers))
            filter.queryOnChange = filter.queryOnChange || trigger.filter == filter.name;
    }
    m_filterBar = new QueryFilterBar(filters, start.connection,
                                     QDate::fromString(start.businessDate, QStringLiteral("yyyy-MM-dd")), this,
                                     m_description.quietFailures || m_description.quietListFailures ? QueryFilterBar::ListFailures::QuietAndStop
                                                                 : QueryFilterBar::ListFailures::Shown);
    connect(m_filterBar, &QueryFilterBar::queryRequested, this, &QueryWindow::filterChanged);
    // A search box that narrows the rows read at every key typed.
    for (const QString &name : std::as_const(m_description.rowFilterAsTyped)) {
        if (auto *box = qobject_cast<QLineEdit *>(m_filterBar->focusBox(name)))
            connect(box, &QLineEdit::textChanged, this, &QueryWindow::applyRowFilter);
    }
    for (const EnterStep &step : m_description.enterSteps) {
        QWidget *from = m_filterBar->focusBox(step.from);
        QWidget *to = m_filterBar->focusBox(step.to);
        if (from && to)
            new EnterMovesFocus(from, to);
    }
    m_grid = new BandedResultGrid(this);
    m_grid->setTitle(m_description.gridTitle.isEmpty() ? m_description.title : m_description.gridTitle);
    m_grid->view()->setAlternatingRowColors(m_description.alternatingRowColors);
    m_grid->setRowTextColour(m_description.columns.rowTextColour);
    if (!m_description.columns.banded)
        m_grid->setColumns(DeclaredBands::of(m_description.columns.declared, 0, !m_description.columns.titlesAsWritten).columns);
    if (!m_description.emptyText.isEmpty())
        m_emptyText = new GridEmptyText(m_grid, m_description.emptyText);
    m_grid->setDoubleClickHandler([this](int) { trigger(m_description.doubleClick); });
    connect(&m_query, &db::Dataset::currentChanged, this, &QueryWindow::updateActionButtons);

    auto *actionColumn = new QVBoxLayout;
    auto *buttons = new QHBoxLayout;
    buildButtons(buttons, m_description.actionOptions.isEmpty() ? static_cast<QBoxLayout *>(buttons) : actionColumn);
    m_hint = new QLabel(this);

    // The grid, with the side tree at its left and the chart or the detail grid under it.
    QWidget *results = titled(m_description.gridTitle, m_grid);
    // A window of sections only has no grid of its own: the sections get its room.
    if (!hasOwnGrid())
        results->hide();
    if (m_description.chart || m_description.detail) {
        auto *split = new QSplitter(Qt::Vertical, this);
        split->addWidget(results);
        if (m_description.chart) {
            m_chart = new QueryChartView(*m_description.chart, this);
            m_chart->setMinimumHeight(220);
            split->addWidget(m_chart);
        }
        if (m_description.detail) {
            m_detail = new QueryDetailGrid(m_query, *m_description.detail, this);
            split->addWidget(m_detail);
        }
        // The chart and the detail grid keep their size; the grid takes the rest.
        split->setStretchFactor(0, 1);
        m_splitters << split;
        results = split;
    }
    if (!m_description.sections.isEmpty()) {
        results = buildSections(results);
        watchActionRows();
    }
    auto *middle = new QHBoxLayout;
    if (m_description.sideTree) {
        m_sideTree = new QueryFilterTree(*m_description.sideTree, this, start.connection);
        connect(m_sideTree, &QueryFilterTree::nodeChosen, this, [this] { runForChosenNode(); });
        middle->addWidget(m_sideTree);
    }
    middle->addWidget(results, 1);
    keepMainGridRows();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titled(m_description.filterTitle, m_filterBar));
    layout->addLayout(buttons);
    // The results take the room the filters, buttons and panels leave, the main grid keeping its
    // rows: a window too small for all of it scrolls as a whole (WindowPlacement).
    layout->addLayout(middle, 3);
    if (QWidget *bottom = buildBottom(actionColumn))
        layout->addWidget(bottom); // the panels keep their size: the results take the rest
    else
        delete actionColumn;
    layout->addWidget(m_hint);
    updateActionButtons();
    resize(1024, 700);
    // The main grid shows as many rows as the screen has room for.
    WindowPlacement::askRoomHeight(this);
    // A quiet window whose lists could not all be read does not query at open.
    if (m_description.queryOnOpen && (m_filterBar->listsComplete() || !m_description.quietFailures)) {
        m_opening = true;
        if (m_description.openingStatement)
            run([this] { return m_description.openingStatement(context()); }) && runSections(QuerySection::OnQuery);
        else
            runQuery();
        m_opening = false;
        runSections(QuerySection::OnOpen & ~QuerySection::OnQuery);
    } else {
        runSections(QuerySection::OnOpen);
    }
}

QWidget *QueryWindow::buildSections(QWidget *results)
{
    if (!hasOwnGrid())
        results->hide(); // a window of sections only
    QList<QWidget *> above, below, beside;
    QTabWidget *tabs = nullptr;
    QHash<QString, QWidget *> placed; // a shown section's name: what stands in its place
    QList<QSplitter *> rows;          // the rows of sections standing next to each other
    QHash<QString, QSplitter *> tabPages; // Tab sections that share a page
    for (const QuerySection &description : std::as_const(m_description.sections)) {
        auto *view = new QuerySectionView(description, context().connection, this);
        m_sections << view;
        QuerySection::Place place = description.place;
        if (description.placeRight > 0 && !hasRight(description.placeRight))
            place = description.placeWithoutRight;
        if (place != QuerySection::Place::Hidden && place != QuerySection::Place::Tab) {
            // Beside an earlier section: both in one row, standing in that one's place.
            if (QWidget *left = placed.value(description.nextTo)) {
                auto *row = qobject_cast<QSplitter *>(left);
                if (!rows.contains(row)) {
                    row = new QSplitter(Qt::Horizontal, this);
                    rows << row;
                    for (QList<QWidget *> *list : {&above, &below, &beside}) {
                        if (const qsizetype at = list->indexOf(left); at >= 0)
                            list->replace(at, row);
                    }
                    for (auto it = placed.begin(); it != placed.end(); ++it) {
                        if (it.value() == left)
                            it.value() = row;
                    }
                    row->addWidget(left);
                }
                row->addWidget(view);
                // Labels and pictures keep their width; grids and charts share the rest of the row.
                for (int i = 0; i < row->count(); ++i) {
                    const auto *section = qobject_cast<QuerySectionView *>(row->widget(i));
                    const bool fixedWidth = section
                                            && (section->description().kind == QuerySection::Kind::Labels
                                                || section->description().kind == QuerySection::Kind::Picture);
                    row->setStretchFactor(i, fixedWidth ? 0 : 1);
                }
                placed.insert(description.name, row);
                continue;
            }
            placed.insert(description.name, view);
        }
        switch (place) {
        case QuerySection::Place::Above: above << view; break;
        case QuerySection::Place::Below: below << view; break;
        case QuerySection::Place::Beside: beside << view; break;
        case QuerySection::Place::Tab:
            if (!tabs)
                tabs = new QTabWidget(this);
            view->setTitle(QString()); // the tab carries the caption
            if (description.tabPage.isEmpty()) {
                tabs->addTab(view, description.title);
            } else {
                QSplitter *&page = tabPages[description.tabPage];
                if (!page) {
                    page = new QSplitter(Qt::Vertical, tabs);
                    tabs->addTab(page, description.tabPage);
                }
                page->addWidget(view);
            }
            break;
        case QuerySection::Place::Hidden: view->hide(); break;
        }
    }
    for (QuerySectionView *view : std::as_const(m_sections)) {
        const QuerySection &description = view->description();
        if (!description.follows.isEmpty())
            follow(view);
        if ((description.kind == QuerySection::Kind::Chart || description.kind == QuerySection::Kind::ChartSet)
            && !description.chartOf.isEmpty()) {
            if (QuerySectionView *source = section(description.chartOf))
                connect(source, &QuerySectionView::shown, view, [view, source] { view->drawRowsOf(source->grid()->model()); });
        }
        if (view->groupedGrid() && description.groupClicked) {
            connect(view->groupedGrid(), &GroupedGrid::rowClicked, this, [this, view](int level, int row) {
                view->description().groupClicked(*this, level, row);
            });
        }
        if (view->grid() && description.doubleClick.run) {
            view->grid()->setDoubleClickHandler([this, view](int row) {
                db::Dataset &rows = view->dataset();
                if (!rows.isActive() || row < 0 || row >= rows.recordCount())
                    return; // no query yet, or no rows
                rows.setCurrentIndex(row);
                QueryAction click = view->description().doubleClick;
                click.needsRow = false; // the section's current row is the row
                trigger(click);
            });
        }
        if (description.kind == QuerySection::Kind::Chart && (description.pointClick.run || !description.chartOf.isEmpty())) {
            connect(view->chart(), &QueryChartView::pointClicked, this, [this, view](int row) {
                db::Dataset *rows = drawnRows(view);
                if (!rows || !rows->isActive() || row >= rows->recordCount())
                    return;
                rows->setCurrentIndex(row); // the followers of a drawn grid follow the click
                QueryAction click = view->description().pointClick;
                click.needsRow = false; // the clicked point is the row
                trigger(click);
            });
        }
        if (!description.chart.pointsPerPageFilter.isEmpty() && view->chart()) {
            if (QDoubleSpinBox *count = m_filterBar->lowBox(description.chart.pointsPerPageFilter)) {
                connect(count, &QDoubleSpinBox::valueChanged, view->chart(),
                        [chart = view->chart()](double points) { chart->setPointsPerPage(int(points)); });
            }
        }
    }
    if (tabs)
        below << tabs;
    if (above.isEmpty() && below.isEmpty() && beside.isEmpty())
        return results;
    auto *column = new QSplitter(Qt::Vertical, this);
    m_splitters << column;
    for (QWidget *widget : std::as_const(above))
        column->addWidget(widget);
    column->addWidget(results);
    column->setStretchFactor(column->count() - 1, 3);
    for (QWidget *widget : std::as_const(below))
        column->addWidget(widget);
    // Without a grid of its own the main grid section (or the row it stands in) takes the room
    // the grid would have had, else the last section below; the other sections keep their size.
    if (!hasOwnGrid()) {
        int main = below.isEmpty() ? -1 : column->count() - 1;
        if (const QuerySectionView *section = mainSection()) {
            for (int i = 0; i < column->count(); ++i) {
                if (column->widget(i) == section || column->widget(i)->isAncestorOf(section))
                    main = i;
            }
        }
        if (main >= 0)
            column->setStretchFactor(main, 3);
    }
    if (beside.isEmpty())
        return column;
    auto *row = new QSplitter(Qt::Horizontal, this);
    row->addWidget(column);
    // One section beside the grids leaves them most of the width; several stand side by side
    // with them, each an equal share.
    row->setStretchFactor(0, beside.size() == 1 ? 3 : 1);
    const int besideWidth = besideLeastWidth(int(beside.size()));
    for (QWidget *widget : std::as_const(beside)) {
        widget->setMinimumWidth(qMax(widget->minimumWidth(), besideWidth));
        row->addWidget(widget);
        row->setStretchFactor(row->count() - 1, 1);
    }
    return row;
}

int QueryWindow::besideLeastWidth(int count)
{
    // A section beside the grids keeps a readable width (the grids' own width hints would
    // otherwise leave it only its least one); several share what a 1024 pixel screen leaves
    // beside the main grid, their rows scrolling sideways within each.
    constexpr int readable = 320;
    constexpr int shared = 600;
    return count <= 1 ? readable : std::max(shared / count, 160);
}

QuerySectionView *QueryWindow::mainSection() const
{
    // Sections above the grids hold the figures of the day; the rows a window lists stand below.
    for (const QuerySection::Place place : {QuerySection::Place::Below, QuerySection::Place::Above}) {
        for (QuerySectionView *view : m_sections) {
            const QuerySection &description = view->description();
            if ((view->grid() || view->groupedGrid()) && description.follows.isEmpty() && !view->isHidden()
                && (description.runsOn & (QuerySection::OnQuery | QuerySection::OnOpen)) && description.place == place)
                return view;
        }
    }
    return nullptr;
}

void QueryWindow::giveWayToMainGrid()
{
    const QWidget *main = hasOwnGrid() ? static_cast<QWidget *>(m_grid) : mainSection();
    if (!main)
        return;
    for (QSplitter *splitter : std::as_const(m_splitters)) {
        // The others at their least height, the part holding the main grid the rest.
        QList<int> sizes;
        int mainAt = -1;
        int rest = splitter->height() - splitter->handleWidth() * (splitter->count() - 1);
        for (int i = 0; i < splitter->count(); ++i) {
            QWidget *part = splitter->widget(i);
            const bool holdsMain = part == main || part->isAncestorOf(main);
            const int least = part->isHidden() ? 0 : std::max(part->minimumHeight(), part->minimumSizeHint().height());
            sizes << least;
            rest -= least;
            if (holdsMain)
                mainAt = i;
        }
        if (mainAt < 0 || rest <= 0)
            continue;
        sizes[mainAt] += rest;
        splitter->setSizes(sizes);
    }
}

void QueryWindow::keepMainGridRows()
{
    if (hasOwnGrid()) {
        m_grid->setMinimumHeight(0); // its rows decide its least height
        m_grid->setLeastRowsShown(LeastMainGridRows);
    } else if (QuerySectionView *section = mainSection()) {
        section->keepRowsInView(LeastMainGridRows);
    }
}

void QueryWindow::follow(QuerySectionView *follower)
{
    const QString masterName = follower->description().follows;
    QuerySectionView *masterView = section(masterName);
    db::Dataset *master = masterName == QuerySection::windowGrid() ? &m_query : masterView ? &masterView->dataset() : nullptr;
    if (!master)
        return;
    // A master that reopens closes its followers first, so that none shows a stale row.
    connect(master, &db::Dataset::aboutToReset, follower, [follower] { follower->clear(); });
    // A follower in step order runs when the one before it has run (runFollower).
    if (follower->description().runsAfter.isEmpty())
        connect(master, &db::Dataset::currentChanged, follower, [this, follower, master] { runFollower(follower, *master); });
}

void QueryWindow::runFollower(QuerySectionView *follower, db::Dataset &master)
{
    const bool ran = master.isActive() && master.currentIndex() >= 0
                     && follower->run(QueryStepInput{filterValues(), context(), &master});
    if (!ran)
        follower->clear();
    runStepsAfter(follower, master, ran);
}

void QueryWindow::runStepsAfter(QuerySectionView *step, db::Dataset &master, bool ran)
{
    for (QuerySectionView *next : std::as_const(m_sections)) {
        if (next->description().runsAfter != step->name())
            continue;
        if (ran) {
            runFollower(next, master);
        } else {
            next->clear(); // no stale rows of the row before
            runStepsAfter(next, master, false);
        }
    }
}

db::Dataset *QueryWindow::drawnRows(QuerySectionView *chart)
{
    const QString source = chart->description().chartOf;
    if (source.isEmpty())
        return &chart->dataset();
    if (source == QuerySection::windowGrid())
        return &m_query;
    QuerySectionView *grid = section(source);
    return grid ? &grid->dataset() : nullptr;
}

QuerySectionView *QueryWindow::section(const QString &name) const
{
    for (QuerySectionView *view : m_sections) {
        if (view->name() == name)
            return view;
    }
    return nullptr;
}

bool QueryWindow::runSections(int trigger)
{
    if (m_sections.isEmpty() || trigger == 0)
        return true;
    const QueryStepInput input{filterValues(), context(), nullptr};
    bool stopped = false;
    for (QuerySectionView *view : std::as_const(m_sections)) {
        const QuerySection &description = view->description();
        if (!description.follows.isEmpty() || !(description.runsOn & trigger))
            continue;
        if (stopped) {
            // The later steps keep what they showed, unless their rows would not go with it.
            if (description.emptiedWhenStopped)
                view->clear();
            continue;
        }
        stopped = !view->run(input);
    }
    return !stopped;
}

void QueryWindow::filterChanged(const QString &name)
{
    for (const FilterTrigger &trigger : std::as_const(m_description.filterTriggers)) {
        if (trigger.filter == name) {
            if (checkedFilterValues()) // it stands for the query: the same dates
                trigger.run(*this);
            return;
        }
    }
    runQuery();
    runSections(QuerySection::OnFilterChange & ~QuerySection::OnQuery);
}

void QueryWindow::openSteps()
{
    m_openStepsRun = true;
    for (const auto &step : m_description.openingSteps)
        step(*this);
}

void QueryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        giveWayToMainGrid();
    }
    if (!m_openStepsRun)
        openSteps();
}

bool QueryWindow::hasRight(int right) const
{
    return right <= 0 || (Sysset && Sysset->HasRight(right));
}

QWidget *QueryWindow::titled(const QString &title, QWidget *content)
{
    if (title.isEmpty())
        return content;
    auto *group = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    return group;
}

QueryWindow::~QueryWindow()
{
    // The grid and the chart let go of the query before it goes.
    m_grid->detach();
    if (m_chart)
        m_chart->bind(nullptr);
}

void QueryWindow::buildButtons(QHBoxLayout *row, QBoxLayout *actionColumn)
{
    if (!m_description.queryCaption.isEmpty())
        addButton(row, m_description.queryCaption, [this] { runQuery(); });
    // The export reads the window's own grid: a window of sections only would show a button
    // that does nothing.
    if (!m_description.exportCaption.isEmpty() && hasOwnGrid())
        addButton(row, m_description.exportCaption, [this] {
            if (m_query.isActive())
                GridEhExportToXls(m_grid);
        });
    if (!m_description.printCaption.isEmpty() && m_description.printMenu) {
        buildPrintMenu(addButton(row, m_description.printCaption, [] {}));
    } else if (!m_description.printCaption.isEmpty() && hasPrintedGrid()) {
        // The window's own grid, else its first grid section (a window may print otherwise by
        // connecting the button to its own printout).
        addButton(row, m_description.printCaption, [this] {
            BandedResultGrid *grid = printedGrid();
            if (grid && grid->dataset() && grid->dataset()->isActive())
                GridPrintPreview(grid).exec(this);
        });
    }
    for (int i = 0; i < m_description.actions.size(); ++i) {
        const QueryAction &action = m_description.actions[i];
        QPushButton *button = addButton(actionColumn, action.caption, [this, i] { trigger(m_description.actions[i]); });
        if (action.disabledWithoutRight && !hasRight(action.right))
            button->setEnabled(false);
    }
    row->addStretch(1);
    addButton(row, m_description.closeCaption, [this] { reject(); });
}

QWidget *QueryWindow::buildBottom(QBoxLayout *actionColumn)
{
    if (m_description.panels.isEmpty() && m_description.actionOptions.isEmpty())
        return nullptr;
    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    auto *panels = new QVBoxLayout;
    for (const QueryPanel &panel : m_description.panels) {
        m_panels << new QueryPanelView(panel, context().connection, bottom);
        panels->addWidget(m_panels.last());
    }
    row->addLayout(panels, 1);
    if (!m_description.actionOptions.isEmpty()) {
        const QueryContext start = context();
        m_optionsBar = new QueryFilterBar(m_description.actionOptions, start.connection,
                                          QDate::fromString(start.businessDate, QStringLiteral("yyyy-MM-dd")), bottom);
        actionColumn->insertWidget(0, m_optionsBar);
        actionColumn->addStretch(1);
        row->addLayout(actionColumn);
    }
    return bottom;
}

void QueryWindow::buildPrintMenu(QPushButton *button)
{
    m_printMenu = new QMenu(this);
    m_printMenu->addAction(QStringLiteral("打印(&P)"), this, [this] {
        BandedResultGrid *grid = printedGrid();
        if (!grid || !grid->dataset() || !grid->dataset()->isActive())
            return;
        GridPrintPreview preview(grid);
        preview.setFitToPageWidth(true);
        preview.setOptimalColumnWidths(true);
        preview.exec(this);
    });
    m_printMenu->addAction(QStringLiteral("导出为Excel文档(&E)"), this, [this] {
        BandedResultGrid *grid = printedGrid();
        if (grid && grid->dataset() && grid->dataset()->isActive())
            GridEhExportToXls(grid);
    });
    connect(button, &QPushButton::clicked, this, [this, button] { m_printMenu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

bool QueryWindow::hasPrintedGrid() const
{
    return hasOwnGrid() || std::any_of(m_description.sections.begin(), m_description.sections.end(), [](const QuerySection &section) {
               return section.kind == QuerySection::Kind::Grid;
           });
}

BandedResultGrid *QueryWindow::printedGrid() const
{
    if (hasOwnGrid())
        return m_grid;
    for (QuerySectionView *view : m_sections) {
        if (view->grid())
            return view->grid();
    }
    return nullptr;
}

QPushButton *QueryWindow::addButton(QBoxLayout *row, const QString &caption, const std::function<void()> &onClick)
{
    auto *button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, onClick);
    row->addWidget(button);
    m_buttons << button;
    return button;
}

QPushButton *QueryWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

QString QueryWindow::businessDate() const
{
    return Sysset ? Sysset->GetBusinessDate() : QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QueryContext QueryWindow::context() const
{
    return QueryContext{sharedConnection(), businessDate()};
}

QueryFilterValues QueryWindow::filterValues() const
{
    QueryFilterValues values = m_filterBar->values();
    if (m_optionsBar) {
        const QueryFilterValues options = m_optionsBar->values();
        for (const QueryFilter &filter : m_description.actionOptions)
            values.set(filter.name, options.value(filter.name));
    }
    if (m_sideTree)
        values.set(m_description.sideTree->name, m_sideTree->value());
    return values;
}

std::optional<QueryFilterValues> QueryWindow::checkedFilterValues(bool blankRefused)
{
    // A date box whose text makes no date is refused by its name: read as no date, it would
    // run the query or the action over other dates without a word.
    for (const QueryFilterBar *bar : {m_filterBar, m_optionsBar}) {
        TMaskDate *box = nullptr;
        if (const QString refused = bar ? bar->refusedDateMessage(&box, blankRefused) : QString(); !refused.isEmpty()) {
            ShowMsg(refused);
            box->setFocus();
            return std::nullopt;
        }
    }
    return filterValues();
}

bool QueryWindow::runQuery()
{
    emit queryStarted();
    const std::optional<QueryFilterValues> values = checkedFilterValues();
    if (!values)
        return false;
    if (!hasOwnGrid()) {
        if (m_sections.isEmpty())
            return false;
        m_queriedValues = *values; // what the sections read, as each shows its rows
        return runSections(QuerySection::OnQuery);
    }
    if (m_sideTree && !m_sideTree->isBuilt()) {
        try {
            BusyCursor busy;
            m_sideTree->refill(context().connection, m_description.sideTree->statement(*values, context()));
        } catch (const db::DbError &error) {
            failed(error);
            return false;
        } catch (const QueryInputError &error) {
            ShowMsg(error.message());
            return false;
        }
    }
    return runForChosenNode();
}

bool QueryWindow::runForChosenNode()
{
    if (!hasOwnGrid() || (m_sideTree && m_sideTree->isEmpty()))
        return false;
    const std::optional<QueryFilterValues> values = checkedFilterValues();
    if (!values)
        return false;
    bool opened = false;
    if (m_description.fetch) {
        m_lastFetchValues = *values;
        opened = run(std::function<QueryRows()>([this] { return m_description.fetch(m_lastFetchValues, context()); }));
    } else {
        opened = run([this, &values] { return m_description.statement(*values, context()); });
    }
    if (opened)
        m_queriedValues = *values;
    return opened && runSections(QuerySection::OnQuery);
}

bool QueryWindow::run(const std::function<QString()> &statement)
{
    return run(std::function<QueryRows()>([&statement] {
        const QString built = statement();
        return QueryRows{built, db::ResultSet{}};
    }));
}

bool QueryWindow::run(const std::function<QueryRows()> &fetch)
{
    QElapsedTimer timer; // the statement's probes count too
    timer.start();
    try {
        BusyCursor busy; // gone before a message shows
        QueryRows made = fetch();
        if (made.rows.hasColumns)
            open(made.statement, std::move(made.rows));
        else
            open(made.statement);
    } catch (const QueryInputError &error) {
        ShowMsg(error.message());
        return false;
    } catch (const QueryStopped &) {
        closeResult();
        return false;
    } catch (const db::DbError &error) {
        failed(error); // the grid stays detached
        return false;
    }
    m_lastSeconds = timer.nsecsElapsed() / 1e9;
    if (!m_description.elapsedFormat.isEmpty())
        m_hint->setText(QString::asprintf(m_description.elapsedFormat.toUtf8().constData(), m_lastSeconds));
    fillPanels();
    return true;
}

void QueryWindow::fillPanels()
{
    if (m_panels.isEmpty())
        return;
    const QueryFilterValues values = filterValues();
    const QueryContext now = context();
    BusyCursor busy;
    for (QueryPanelView *panel : std::as_const(m_panels)) {
        if (!panel->fillSummary(values, now))
            return; // a summary that cannot be read stops the rest, quietly
    }
    try {
        for (QueryPanelView *panel : std::as_const(m_panels))
            panel->fillGrid(values, now);
    } catch (const db::DbError &error) {
        failed(error);
    }
}

bool QueryWindow::reopen()
{
    if (m_lastStatement.isEmpty())
        return false;
    const int row = currentRow();
    const QVariant key = m_description.keyField.isEmpty() ? QVariant() : currentValue(m_description.keyField);
    try {
        BusyCursor busy;
        if (m_description.fetch) {
            QueryRows again = m_description.fetch(m_lastFetchValues, context());
            open(again.statement, std::move(again.rows));
        } else {
            open(m_lastStatement);
        }
        if (m_query.isEmpty())
            return true;
        if (key.isNull() || !m_query.locate(m_description.keyField, key))
            m_query.setCurrentIndex(qBound(0, row, m_query.recordCount() - 1));
    } catch (const db::DbError &error) {
        failed(error);
        return false;
    }
    return true;
}

void QueryWindow::closeResult()
{
    m_grid->detach();
    if (m_chart)
        m_chart->bind(nullptr);
    for (QuerySectionView *view : std::as_const(m_sections)) {
        if (view->description().chartOf == QuerySection::windowGrid())
            view->drawRowsOf(nullptr);
    }
    m_query.close();
    m_lastStatement.clear();
    if (m_emptyText)
        m_emptyText->update();
    updateActionButtons();
}

void QueryWindow::failed(const db::DbError &error)
{
    if (m_description.quietFailures || (m_description.quietQueryFailures && !m_opening)) {
        if (m_emptyText)
            m_emptyText->update();
        return;
    }
    ShowExceptionMessage(error);
}

void QueryWindow::open(const QString &statement, db::ResultSet &&rows)
{
    letGoOfRows();
    m_query.adopt(statement, std::move(rows));
    settleOpened(statement);
}

void QueryWindow::open(const QString &statement)
{
    // Rows fetched before anything is let go of: a failure leaves the grid as it was.
    if (m_description.keepRowsOnFailure && m_query.isActive())
        return open(statement, m_query.fetch(statement));
    letGoOfRows();
    m_query.setSql(statement);
    m_query.open();
    settleOpened(statement);
}

void QueryWindow::letGoOfRows()
{
    // The view shown lets go of the query first, so that it does not follow the reopening.
    m_grid->detach();
    if (m_chart)
        m_chart->bind(nullptr);
    m_query.close();
}

void QueryWindow::settleOpened(const QString &statement)
{
    applyRowFilter();
    // The dataset keeps its sort over a reopen: set it only the first time (a second sort would
    // reset every view of the rows again).
    if (!m_description.defaultSort.isEmpty() && m_query.sort() != m_description.defaultSort)
        m_query.setSort(m_description.defaultSort);
    m_lastStatement = statement;
    showView();
}

void QueryWindow::showView()
{
    const QueryColumns &columns = m_description.columns;
    if (columns.banded) {
        m_grid->buildBands(&m_query, columns.rules, columns.widthOf);
    } else if (const DeclaredBands declared = DeclaredBands::of(columns.declared, columns.frozenColumns, !columns.titlesAsWritten);
               !declared.bands.isEmpty()) {
        m_grid->setColumns(declared.columns);
        m_grid->setDataset(&m_query);
        m_grid->setBands(declared.bands);
        m_grid->setUpperBands(declared.upperBands);
    } else {
        m_grid->setColumns(columns.declared);
        m_grid->setDataset(&m_query);
    }
    if (m_emptyText)
        m_emptyText->update();
    if (m_chart)
        m_chart->bind(m_grid->model());
    for (QuerySectionView *view : std::as_const(m_sections)) {
        if (view->description().chartOf == QuerySection::windowGrid())
            view->drawRowsOf(m_grid->model());
    }
    updateActionButtons();
}

void QueryWindow::applyRowFilter()
{
    if (!m_description.rowFilter || !m_query.isActive())
        return;
    const auto keeps = m_description.rowFilter;
    m_query.setFilter([keeps, values = filterValues()](const db::Dataset &row) { return keeps(row, values); });
    if (m_emptyText)
        m_emptyText->update();
}

void QueryWindow::updateActionButtons()
{
    for (const QueryAction &action : m_description.actions) {
        if (!action.enabledWhen && action.rowOf.isEmpty())
            continue;
        if (QPushButton *own = button(action.caption))
            own->setEnabled((!action.needsRow || hasActionRow(action)) && (!action.enabledWhen || action.enabledWhen(*this))
                            && !(action.disabledWithoutRight && !hasRight(action.right)));
    }
}

bool QueryWindow::hasActionRow(const QueryAction &action) const
{
    if (action.rowOf.isEmpty())
        return currentRow() >= 0;
    QuerySectionView *view = section(action.rowOf);
    if (!view)
        return false;
    const db::Dataset &rows = view->dataset();
    return rows.isActive() && rows.currentIndex() >= 0;
}

void QueryWindow::watchActionRows()
{
    for (const QueryAction &action : std::as_const(m_description.actions)) {
        QuerySectionView *view = action.rowOf.isEmpty() ? nullptr : section(action.rowOf);
        if (!view)
            continue;
        connect(view, &QuerySectionView::shown, this, &QueryWindow::updateActionButtons, Qt::UniqueConnection);
        connect(&view->dataset(), &db::Dataset::currentChanged, this, &QueryWindow::updateActionButtons, Qt::UniqueConnection);
    }
}

void QueryWindow::trigger(const QueryAction &action)
{
    if (!action.run)
        return;
    if (!hasRight(action.right))
        return;
    if (action.needsRow && !hasActionRow(action)) {
        if (!action.noRowMessage.isEmpty())
            ShowMsg(action.noRowMessage);
        return;
    }
    if (action.enabledWhen && !action.enabledWhen(*this))
        return;
    using DateBoxes = QueryAction::DateBoxes;
    const DateBoxes dates = action.dateBoxes != DateBoxes::ByRow ? action.dateBoxes
                          : action.needsRow                      ? DateBoxes::Unread
                                                                 : DateBoxes::Checked;
    if (dates != DateBoxes::Unread && !checkedFilterValues(dates == DateBoxes::Required))
        return;
    QPushButton *own = action.caption.isEmpty() ? nullptr : button(action.caption);
    if (own)
        own->setEnabled(false);
    try {
        action.run(*this);
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
    if (own)
        own->setEnabled(!(action.disabledWithoutRight && !hasRight(action.right)));
    updateActionButtons();
    switch (action.then) {
    case QueryAction::Then::Nothing:
        break;
    case QueryAction::Then::Reopen:
        reopen();
        break;
    case QueryAction::Then::Requery:
        runQuery();
        break;
    }
}

int QueryWindow::currentRow() const
{
    return m_query.isActive() && m_grid->dataset() == &m_query ? m_query.currentIndex() : -1;
}

QVariant QueryWindow::currentValue(const QString &field) const
{
    if (currentRow() < 0)
        return {};
    const int column = m_query.fieldIndex(field);
    return column < 0 ? QVariant() : m_query.currentValue(column);
}

} // namespace controls
