#pragma once

#include "controls/QueryWindowDescription.h"
#include "db/Dataset.h"

#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPointer>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace db {
class DatasetModel;
}

namespace controls {

class BandedResultGrid;
class GridEmptyText;
class GroupedGrid;
class QueryChartView;

// The view of one result section (QuerySection): a grid, a chart with its page buttons, a scroll
// box of charts made at run time, or a group of read-only labels, over the section's own rows. run() opens the section's statement
// by its failure rule and shows the result; a failure leaves the view empty.
class QuerySectionView : public QGroupBox
{
    Q_OBJECT

public:
    QuerySectionView(QuerySection description, db::Connection *connection, QWidget *parent = nullptr);
    ~QuerySectionView() override;

    const QuerySection &description() const { return m_description; }
    const QString &name() const { return m_description.name; }
    db::Dataset &dataset() { return m_query; }

    // Builds the statement and opens it: quietly through OpenQuerySafe, or directly with the
    // standard message on failure. False when nothing opened (the view is then empty).
    bool run(const QueryStepInput &input);
    // Closes the rows and empties the view (a follower whose master has no row).
    void clear();
    // A chart drawn from another grid's rows follows that grid's model.
    void drawRowsOf(db::DatasetModel *model);

    BandedResultGrid *grid() const { return m_grid; }
    // The grid of a section with group fields (then grid() is null).
    GroupedGrid *groupedGrid() const { return m_grouped; }
    // A grid section asks for room for this many rows at least (instead of its least height
    // beside charts); nothing for a section of another kind.
    void keepRowsInView(int rows);
    QueryChartView *chart() const { return m_chart; }
    // The charts of a chart set, in the order made, and the scroll box that holds them.
    QList<QueryChartView *> charts() const { return m_charts; }
    QScrollArea *chartBox() const { return m_chartBox; }
    QPushButton *previousPageButton() const { return m_previousPage; }
    QPushButton *nextPageButton() const { return m_nextPage; }
    // The series tick boxes of a chart with seriesTicks, in series order.
    QList<QCheckBox *> seriesTicks() const { return m_ticks; }
    QPushButton *tickAllButton() const { return m_tickAll; }
    QPushButton *tickNoneButton() const { return m_tickNone; }
    // The label box with this object name; null when there is none.
    QLineEdit *label(const QString &objectName) const;
    // The frame of a picture section; null for other kinds.
    QLabel *picture() const { return m_picture; }
    // The text box of a memo section; null for other kinds.
    QPlainTextEdit *memo() const { return m_memo; }
    // The window's own widget of a Widget section; null for other kinds.
    QWidget *widget() const { return m_widget; }

signals:
    // The view shows new rows (or none after a failure).
    void shown();

private:
    void show();
    // Opens the statement by the failure rule, reshaping its rows when the section says so;
    // raises what a direct step reports. False when a quiet step could not open it.
    bool open(const QString &sql);
    // A Widget section: fills the widget from the row followed; a DbError is reported and empties it.
    bool fillWidget(const QueryStepInput &input);
    // One tick box per series of the chart's last result, all ticked.
    void rebuildTicks();
    // Removes a chart set's charts and makes those the rows now call for.
    void rebuildCharts();

    QuerySection m_description;
    db::Dataset m_query;
    db::DatasetModel *m_chartModel = nullptr;
    BandedResultGrid *m_grid = nullptr;
    GroupedGrid *m_grouped = nullptr;
    GridEmptyText *m_emptyText = nullptr;
    QueryChartView *m_chart = nullptr;
    QPushButton *m_previousPage = nullptr;
    QPushButton *m_nextPage = nullptr;
    QScrollArea *m_chartBox = nullptr;
    QVBoxLayout *m_chartColumn = nullptr;
    QList<QueryChartView *> m_charts;
    QList<QWidget *> m_chartRows;                // ChartSet: the rows the charts stand in
    QPointer<db::DatasetModel> m_rowsOf;         // ChartSet with chartOf: the grid's rows
    QList<QLineEdit *> m_labels; // one per description label
    QLabel *m_picture = nullptr;  // Picture
    QPlainTextEdit *m_memo = nullptr; // Memo
    QWidget *m_widget = nullptr;  // Widget
    QVBoxLayout *m_tickRows = nullptr; // a row of boxes per tickRowOf number
    QList<QWidget *> m_tickRowWidgets;
    QList<QCheckBox *> m_ticks;
    QPushButton *m_tickAll = nullptr;
    QPushButton *m_tickNone = nullptr;
};

} // namespace controls
