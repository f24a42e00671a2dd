#pragma once

#include "controls/QueryWindowDescription.h"
#include "db/Dataset.h"

#include <QDialog>
#include <QList>

#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;

namespace db {
class DbError;
}

namespace controls {

class BandedResultGrid;
class GridEmptyText;
class QueryChartView;
class QueryDetailGrid;
class QueryFilterBar;
class QueryFilterTree;
class QueryPanelView;
class QuerySectionView;

// The one query window every description runs in: the filter bar, the buttons (query, export,
// print, the description's actions, close), the grid with its optional side tree, chart and
// detail grid, and the optional summary panels with the action options beside them. It runs the
// statement under the busy cursor with the grid detached while the query reopens, keeps the
// current row by key over a reopen, and runs no action without its right or, when it acts on a
// row, without a current row. A window class keeps its system name and only describes itself:
//
//     class TfrmExample : public controls::QueryWindow {
//     public:
//         explicit TfrmExample(QWidget *parent = nullptr) : QueryWindow(describe(), parent) {}
//         static controls::QueryWindowDescription describe();
//     };
//
// Connection, business date and rights come from the shared module Sysset.
class QueryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit QueryWindow(QueryWindowDescription description, QWidget *parent = nullptr);
    ~QueryWindow() override;

    // The rows the grid a window exists for keeps in view at least (its own grid, else its
    // first grid section below the others, else above them, that follows no other): detail
    // grids, charts and panels give way to it.
    static constexpr int LeastMainGridRows = 10;

    const QueryWindowDescription &description() const { return m_description; }

    // "&Q.查询": fills the side tree again (when there is one), builds the statement from the
    // filters and opens it, then fills the panels. False when nothing opened.
    bool runQuery();
    // The query for the filters and the side tree's chosen node as they stand, without filling
    // the tree again (a node chosen); nothing while the side tree is empty.
    bool runForChosenNode();
    // Opens the last statement again and goes back to the row with the same key (or the same
    // position when the key is gone). False when nothing opened.
    bool reopen();
    // Runs an action as its button does (right, current row, then its follow-up).
    void trigger(const QueryAction &action);
    // The button with this caption; null when there is none.
    QPushButton *button(const QString &caption) const;

    QueryFilterValues filterValues() const;
    // The filters as they stand when every date box makes a date (with `blankRefused`, also
    // holds one); else the first refused box's message is shown, that box takes the focus and
    // nothing is answered. The query, every action (QueryAction::dateBoxes) and every printout
    // that reads the boxes takes its dates through here.
    std::optional<QueryFilterValues> checkedFilterValues(bool blankRefused = false);
    // The filters the rows shown were read with: those of the last query that opened (empty
    // before the first). A printout names this range, whatever the boxes hold since.
    const QueryFilterValues &queriedValues() const { return m_queriedValues; }
    QueryFilterBar *filterBar() const { return m_filterBar; }
    QueryFilterBar *actionOptions() const { return m_optionsBar; }
    QueryFilterTree *sideTree() const { return m_sideTree; }
    QueryDetailGrid *detail() const { return m_detail; }
    QueryPanelView *panel(int index) const { return m_panels.value(index); }
    // The view of the result section with this name; null when there is none.
    QuerySectionView *section(const QString &name) const;
    // Runs the sections that run on `trigger` (QuerySection::RunsOn) as steps in order; false
    // when a step failed (the later ones did not run).
    bool runSections(int trigger);
    // The description's opening sequence (once per window: also run when the window is first
    // shown, unless a caller ran it before).
    void openSteps();
    BandedResultGrid *grid() const { return m_grid; }
    db::Dataset &dataset() { return m_query; }
    QueryChartView *chart() const { return m_chart; }
    QLabel *hint() const { return m_hint; }
    // The menu of the print button (QueryWindowDescription::printMenu); null without one.
    QMenu *printMenu() const { return m_printMenu; }
    GridEmptyText *emptyText() const { return m_emptyText; }

    // The current row of the result: -1 when there is none (no query yet, no rows).
    int currentRow() const;
    // A field of the current row; null when there is no current row or no such field.
    QVariant currentValue(const QString &field) const;
    // The statement last opened, and the seconds the last "&Q.查询" took from building the
    // statement to the view shown.
    QString lastStatement() const { return m_lastStatement; }
    double lastSeconds() const { return m_lastSeconds; }
    QString businessDate() const;
    QueryContext context() const;

signals:
    // runQuery() is about to build and open a new result: a window lets go of what it does with
    // the rows shown (the call log stops the recording it plays).
    void queryStarted();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The sections' views and where they go around `results`; answers the widget to show.
    QWidget *buildSections(QWidget *results);
    // The least width of each of `count` sections standing beside the grids.
    static int besideLeastWidth(int count);
    // The grid section a window of sections exists for (see LeastMainGridRows); null without one.
    QuerySectionView *mainSection() const;
    // Gives the main grid its least rows.
    void keepMainGridRows();
    // When the window opens, the charts, detail grids and tab boxes around the main grid stand
    // at their least height and the main grid takes what the window has beyond it (the user
    // may drag the splitters).
    void giveWayToMainGrid();
    // A section that follows another's current row runs on each of its moves and closes when
    // the rows it reads go away.
    void follow(QuerySectionView *follower);
    void runFollower(QuerySectionView *follower, db::Dataset &master);
    // The followers in step order after `step` (QuerySection::runsAfter): run when it ran, else emptied.
    void runStepsAfter(QuerySectionView *step, db::Dataset &master, bool ran);
    // Applies the description's row filter to the rows read, with the filters as they stand now.
    void applyRowFilter();
    // The rows a chart section draws: its own, or those of the grid it draws (`chartOf`).
    db::Dataset *drawnRows(QuerySectionView *chart);
    // A filter asked for the query: its own trigger when it has one, else the query, then the
    // sections that run on filter changes only.
    void filterChanged(const QString &name);
    bool hasRight(int right) const;
    // The grid that prints and exports: the window's own, else the first grid section's.
    BandedResultGrid *printedGrid() const;
    // Whether the window has a grid to print: its own or a grid section.
    bool hasPrintedGrid() const;
    void buildPrintMenu(QPushButton *button);
    // Builds a statement (or fetches the rows) and opens it, showing what goes wrong. False when
    // nothing opened.
    bool run(const std::function<QString()> &statement);
    bool run(const std::function<QueryRows()> &fetch);
    void buildButtons(QHBoxLayout *row, QBoxLayout *actionColumn);
    QWidget *buildBottom(QBoxLayout *actionColumn);
    // `content` in a group with this caption; `content` itself when the caption is empty.
    QWidget *titled(const QString &title, QWidget *content);
    // After the main query: the panels' summaries, then their grids (a failure stops the rest).
    void fillPanels();
    // Enables each action's button by its condition on the current row.
    void updateActionButtons();
    // Whether the grid an action acts on (its `rowOf` section, else the window's) has a current row.
    bool hasActionRow(const QueryAction &action) const;
    // The buttons of actions on a section's rows follow that section's steps and moves.
    void watchActionRows();
    QPushButton *addButton(QBoxLayout *row, const QString &caption, const std::function<void()> &onClick);
    // Opens a statement and shows its view; raises DbError, leaving the grid detached.
    void open(const QString &statement);
    // Shows rows already fetched as the result of `statement`.
    void open(const QString &statement, db::ResultSet &&rows);
    // Whether the window queries rows of its own (else it is a window of sections only).
    bool hasOwnGrid() const { return m_description.statement || m_description.fetch; }
    // What follows an open: the row filter, the sort, the last statement and the view.
    void settleOpened(const QString &statement);
    // Detaches the view and the chart and closes the rows, before other rows are opened.
    void letGoOfRows();
    void showView();
    // A statement builder stopped the query quietly: the grid and its chart are closed.
    void closeResult();
    // A query that could not be opened: the error shown, or nothing for a quiet window.
    void failed(const db::DbError &error);

    QueryWindowDescription m_description;
    db::Dataset m_query;
    QueryFilterBar *m_filterBar = nullptr;
    QueryFilterBar *m_optionsBar = nullptr;
    QueryFilterTree *m_sideTree = nullptr;
    QueryDetailGrid *m_detail = nullptr;
    QList<QueryPanelView *> m_panels;
    QList<QuerySectionView *> m_sections;
    bool m_openStepsRun = false;
    bool m_opening = false; // the query at open is running
    QMenu *m_printMenu = nullptr;
    BandedResultGrid *m_grid = nullptr;
    GridEmptyText *m_emptyText = nullptr;
    QueryChartView *m_chart = nullptr;
    QLabel *m_hint = nullptr;
    QList<QPushButton *> m_buttons;
    QList<QSplitter *> m_splitters; // the vertical splitters around the main grid
    bool m_shownOnce = false;
    QString m_lastStatement;
    QueryFilterValues m_lastFetchValues; // the filters a `fetch` window's rows were made with
    QueryFilterValues m_queriedValues;
    double m_lastSeconds = 0;
};

} // namespace controls
