#include "controls/ResultGrid.h"

#include "controls/ColumnContentWidth.h"
#include "controls/GridFooter.h"
#include "controls/GridFooterValues.h"
#include "controls/ResultGridActions.h"
#include "controls/StatusTagDelegate.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/DbError.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace controls {

ResultGrid::ResultGrid(QWidget *parent)
    : ResultGrid(new QTableView, parent)
{
}

void ResultGrid::setLeastRowsShown(int rows)
{
    m_leastRows = std::max(0, rows);
    updateGeometry();
}

QSize ResultGrid::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    if (m_leastRows <= 0)
        return least;
    // What stands above and below the rows (bands, footer) as the grid shows them now.
    int around = 0;
    for (const QObject *child : children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (widget && widget != m_view && !widget->isHidden() && !widget->isWindow() && layout()->indexOf(widget) >= 0)
            around += widget->sizeHint().height();
    }
    const int view = 2 * m_view->frameWidth() + (m_header->isHidden() ? 0 : m_header->sizeHint().height())
                     + m_leastRows * m_view->verticalHeader()->defaultSectionSize()
                     + m_view->horizontalScrollBar()->sizeHint().height();
    least.setHeight(std::max(least.height(), around + view));
    return least;
}

ResultGrid::ResultGrid(QTableView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
    , m_header(new ResultGridHeader(m_view))
    , m_footerValues(new GridFooterValues(nullptr, this))
{
    m_view->setParent(this);
    m_view->setHorizontalHeader(m_header);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setTabKeyNavigation(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_footer = new GridFooter(m_view, m_footerValues, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);
    m_footer->hide();

    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (this->column(column).titleButton)
            GridEhTitleSort(this, column);
    });
    // Every width change the grid does not make itself comes from the manager's hand.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_settingWidths == 0)
            rememberManualWidth(column, size);
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        moveDatasetTo(index.row());
        emit rowDoubleClicked(index.row());
    });
}

ResultGrid::~ResultGrid() = default;

void ResultGrid::setDataset(db::Dataset *dataset)
{
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset)
        connect(dataset, &db::Dataset::currentChanged, this, &ResultGrid::selectRow);
    rebuildModel();
}

void ResultGrid::rebuildModel()
{
    db::DatasetModel *oldModel = m_model;
    QItemSelectionModel *oldSelection = m_view->selectionModel();
    m_model = m_dataset ? new db::DatasetModel(m_dataset, this) : nullptr;
    m_view->setModel(m_model);
    m_footerValues->setModel(m_model);
    delete oldSelection;
    delete oldModel;
    if (m_model) {
        connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (current.isValid())
                        moveDatasetTo(current.row());
                });
        // A reset (open, sort, filter) drops the view's column widths and current row: keep the
        // widths the columns had and take the dataset's current row again.
        connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &ResultGrid::saveSections);
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
            restoreSections();
            // Rows adopted by a reopen may be wider; a reset of the columns is fitted once they
            // have their declared widths (applyColumns), as measuring a month's rows is costly.
            if (!m_applyingColumns)
                fitColumnsToContents();
            selectRow(currentRow());
        });
    }
    applyRowTextColour();
    applyColumns();
    selectRow(currentRow());
}

void ResultGrid::setRowTextColour(const RowTextColour &rule)
{
    m_rowTextColour = rule;
    applyRowTextColour();
}

void ResultGrid::applyRowTextColour()
{
    if (!m_model)
        return;
    const auto colourOf = m_rowTextColour.colourOf;
    m_model->setRowTextColour(m_rowTextColour.field, [colourOf](const QVariant &value) {
        const QColor colour = colourOf ? colourOf(value) : QColor();
        return colour.isValid() ? QVariant(colour) : QVariant();
    });
}

void ResultGrid::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    m_header->clearSortMarkers();
    applyColumns();
}

void ResultGrid::applyColumns()
{
    if (m_model) {
        QList<db::DatasetColumn> modelColumns;
        for (const GridColumn &c : m_columns)
            modelColumns << c.modelColumn();
        m_applyingColumns = true;
        m_model->setColumns(modelColumns);
        m_applyingColumns = false;
        m_savedSections.clear();
        applyDeclaredWidths();
    }
    applyStatusTags();
    m_footerValues->setColumns(m_columns);
    updateFooterVisibility();
    fitColumnsToContents();
}

void ResultGrid::setColumnsFitContents(bool fit)
{
    m_fitsContents = fit;
    fitColumnsToContents();
}

void ResultGrid::fitColumnsToContents()
{
    if (!m_fitsContents || !m_model)
        return;
    // A column grows to its contents only so far: a long free text is cut rather than taking
    // the whole window.
    constexpr int kWidestFitted = 320;
    QList<int> fitted;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (!hasManualWidth(c) && !m_header->isSectionHidden(c))
            fitted << c;
    }
    const QList<int> contentWidths = ColumnContentWidths(m_view, fitted);
    for (qsizetype i = 0; i < fitted.size(); ++i) {
        const int c = fitted[i];
        const int needed = qMax(contentWidths[i], m_footer->widthFor(m_footerValues->text(c)));
        if (needed > columnWidth(c))
            setChosenWidth(c, qMin(needed, qMax(columnWidth(c), kWidestFitted)));
    }
}

void ResultGrid::applyStatusTags()
{
    for (auto it = m_tagDelegates.cbegin(); it != m_tagDelegates.cend(); ++it) {
        m_view->setItemDelegateForColumn(it.key(), nullptr);
        delete it.value();
    }
    m_tagDelegates.clear();
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].statusTags.isEmpty())
            continue;
        auto *delegate = new StatusTagDelegate(m_columns[c].statusTags, this);
        m_view->setItemDelegateForColumn(c, delegate);
        m_tagDelegates.insert(c, delegate);
    }
}

void ResultGrid::applyDeclaredWidths()
{
    const QScopedValueRollback busy(m_settingWidths, m_settingWidths + 1);
    for (int c = 0; c < m_header->count(); ++c) {
        const int width = m_manualWidths.value(column(c).field, c < m_columns.size() ? m_columns[c].width : 0);
        if (width > 0)
            m_view->setColumnWidth(c, width);
    }
}

void ResultGrid::rememberManualWidth(int column, int width)
{
    const QString field = this->column(column).field;
    if (!field.isEmpty() && width > 0)
        m_manualWidths.insert(field, width);
}

bool ResultGrid::hasManualWidth(int column) const
{
    return m_manualWidths.contains(this->column(column).field);
}

void ResultGrid::setChosenWidth(int column, int width)
{
    const QScopedValueRollback busy(m_settingWidths, m_settingWidths + 1);
    m_view->setColumnWidth(column, width);
}

void ResultGrid::saveSections()
{
    m_savedSections.clear();
    for (int c = 0; c < m_header->count(); ++c)
        m_savedSections.append({m_header->sectionSize(c), m_header->isSectionHidden(c)});
}

void ResultGrid::restoreSections()
{
    const QScopedValueRollback busy(m_settingWidths, m_settingWidths + 1);
    if (m_savedSections.size() != m_header->count()) {
        applyDeclaredWidths();
        return;
    }
    for (int c = 0; c < m_savedSections.size(); ++c) {
        m_header->resizeSection(c, m_savedSections[c].size);
        m_header->setSectionHidden(c, m_savedSections[c].hidden);
    }
}

void ResultGrid::setBands(const QList<GridBand> &bands)
{
    m_bands = bands;
    emit bandsChanged();
}

int ResultGrid::columnCount() const
{
    return m_model ? m_model->columnCount() : int(m_columns.size());
}

GridColumn ResultGrid::column(int column) const
{
    if (column >= 0 && column < m_columns.size())
        return m_columns[column];
    if (m_model && column >= 0 && column < m_model->columnCount()) {
        const db::DatasetColumn shown = m_model->columns().value(column);
        return GridColumn(shown.field, shown.caption, shown.format);
    }
    return GridColumn();
}

QList<int> ResultGrid::shownColumns() const
{
    QList<int> out;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            out << logical;
    }
    return out;
}

int ResultGrid::columnWidth(int column) const
{
    return m_view->columnWidth(column);
}

void ResultGrid::setColumnHidden(int column, bool hidden)
{
    // Hiding and showing again gives the column its width back; that is no choice of the manager.
    const QScopedValueRollback busy(m_settingWidths, m_settingWidths + 1);
    m_view->setColumnHidden(column, hidden);
    m_footer->update();
}

SortMarker ResultGrid::sortMarker(int column) const
{
    return m_header->sortMarker(column);
}

void ResultGrid::setSortMarker(int column, SortMarker marker)
{
    m_header->setSortMarker(column, marker);
}

bool ResultGrid::isFooterVisible() const
{
    return !m_footerSwitchedOff && m_footerValues->hasCells();
}

void ResultGrid::setFooterVisible(bool visible)
{
    m_footerSwitchedOff = !visible;
    updateFooterVisibility();
}

void ResultGrid::updateFooterVisibility()
{
    m_footer->setVisible(isFooterVisible());
    if (m_leastRows > 0)
        updateGeometry(); // the rows keep their room under a footer that came or went
}

int ResultGrid::currentRow() const
{
    return m_dataset && m_dataset->isActive() ? m_dataset->currentIndex() : -1;
}

void ResultGrid::selectRow(int row)
{
    if (!m_model)
        return;
    const QModelIndex current = m_view->currentIndex();
    if (row < 0 || row >= m_model->rowCount()) {
        if (current.isValid())
            m_view->selectionModel()->clearCurrentIndex();
        return;
    }
    if (current.isValid() && current.row() == row)
        return;
    const QModelIndex target = m_model->index(row, current.isValid() ? current.column() : 0);
    m_view->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(target);
}

void ResultGrid::moveDatasetTo(int row)
{
    if (!m_dataset || !m_dataset->isActive() || m_dataset->currentIndex() == row)
        return;
    try {
        m_dataset->setCurrentIndex(row);
    } catch (const db::DbError &) {
        selectRow(m_dataset->currentIndex()); // the dataset could not leave its row
    }
}

} // namespace controls
