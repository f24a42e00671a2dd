#pragma once

#include "controls/GridBand.h"
#include "controls/GridColumn.h"
#include "controls/ResultGridHeader.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QTableView;

namespace db {
class Dataset;
class DatasetModel;
} // namespace db

namespace controls {

class GridFooter;
class GridFooterValues;

// The read-only result grid of the query windows: a table over a dataset with whole-row
// selection that follows the dataset's current record, column titles that sort the dataset
// when clicked (GridEhTitleSort) and keep a sort mark each, and one footer row of sums, counts
// or fixed texts that stays visible below the rows. Export and print read it through
// shownColumns(), model() and footerValues().
class ResultGrid : public QWidget
{
    Q_OBJECT

public:
    // The least height of a grid standing above charts (a header, a few rows and the footer):
    // a window too small for both scrolls rather than squeezing either.
    static constexpr int LeastHeightBesideCharts = 150;

    explicit ResultGrid(QWidget *parent = nullptr);
    ~ResultGrid() override;

    // The grid's query; the window owns it. The columns stay as declared.
    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const { return m_dataset.data(); }

    // The columns in their declared order; an empty list shows every field of the dataset.
    // Sort marks are cleared.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    int columnCount() const;
    // The declaration of a shown column (a plain one for a column of an undeclared grid).
    GridColumn column(int column) const;
    // Model columns in the order the user sees them, hidden columns left out.
    QList<int> shownColumns() const;
    int columnWidth(int column) const;
    void setColumnHidden(int column, bool hidden);
    // Whether the manager gave the column's field a width of his own (by dragging its title's
    // edge). Such a width stays when the columns are declared or built again (a new query) and
    // takes the place of the declared width.
    bool hasManualWidth(int column) const;
    // Columns that grow to show their titles, cells and footer cells whole, up to 320 pixels,
    // whenever rows are shown (none by default): the declared width is then the least width. A
    // width the manager gave a column stands.
    void setColumnsFitContents(bool fit);

    // The text colour of each row from one of its fields; kept when the dataset is replaced.
    void setRowTextColour(const RowTextColour &rule);

    // Bands over runs of the columns (none by default). The grid keeps them for export and
    // print; BandedResultGrid also shows them above the column titles.
    const QList<GridBand> &bands() const { return m_bands; }
    void setBands(const QList<GridBand> &bands);

    // Shown above the rows when the grid is printed.
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    SortMarker sortMarker(int column) const;
    void setSortMarker(int column, SortMarker marker);

    // The footer row is shown while some column has a footer cell, unless switched off.
    bool isFooterVisible() const;
    void setFooterVisible(bool visible);

    db::DatasetModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }
    ResultGridHeader *header() const { return m_header; }
    GridFooterValues *footerValues() const { return m_footerValues; }
    GridFooter *footer() const { return m_footer; }

    // The row of the dataset's current record; -1 when there is none.
    int currentRow() const;

    // The grid a window exists for asks for room for this many rows at least, besides its
    // titles, bands, footer and a sideways scroll bar (0, the default: no such claim).
    void setLeastRowsShown(int rows);
    int leastRowsShown() const { return m_leastRows; }
    QSize minimumSizeHint() const override;

protected:
    // A grid over a view of a subclass's own kind (the grid takes it as its child).
    ResultGrid(QTableView *view, QWidget *parent);
    // Sets a width the grid chose itself (fitted to the contents), which is not taken for the
    // manager's.
    void setChosenWidth(int column, int width);

signals:
    // A double click on a row, after that row became the dataset's current record.
    void rowDoubleClicked(int row);
    // The bands were replaced.
    void bandsChanged();

private:
    struct Section
    {
        int size = 0;
        bool hidden = false;
    };

    void rebuildModel();
    void applyRowTextColour();
    void applyColumns();
    void applyDeclaredWidths();
    void fitColumnsToContents();
    void rememberManualWidth(int column, int width);
    void saveSections();
    void restoreSections();
    void selectRow(int row);
    void moveDatasetTo(int row);
    void updateFooterVisibility();
    void applyStatusTags();

    QPointer<db::Dataset> m_dataset;
    QList<GridColumn> m_columns;
    QList<GridBand> m_bands;
    RowTextColour m_rowTextColour;
    QString m_title;
    bool m_footerSwitchedOff = false;
    bool m_fitsContents = false;
    bool m_applyingColumns = false; // the model's columns are being replaced by applyColumns()
    QList<Section> m_savedSections;
    QHash<QString, int> m_manualWidths; // field -> the width the manager gave it
    int m_settingWidths = 0;            // > 0 while the grid itself resizes columns
    int m_leastRows = 0;
    QHash<int, QObject *> m_tagDelegates; // column -> the delegate of a status tag column

    QTableView *m_view = nullptr;
    ResultGridHeader *m_header = nullptr;
    db::DatasetModel *m_model = nullptr;
    GridFooterValues *m_footerValues = nullptr;
    GridFooter *m_footer = nullptr;
};

} // namespace controls
