#pragma once

#include "controls/BandedLayout.h"
#include "controls/GridColumn.h"
#include "controls/QueryFilter.h"
#include "controls/QueryDetailGrid.h"
#include "controls/QueryFilterValues.h"
#include "controls/QuerySection.h"
#include "controls/TreeImages.h"
#include "db/ResultSet.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QTreeWidget;

namespace db {
class Connection;
class Dataset;
}

namespace controls {

class QueryWindow;

// The grid of a query window: declared columns, or columns laid out from the "band_caption_flag"
// aliases of the statement with a width rule.
struct QueryColumns
{
    QList<GridColumn> declared; // a caption "band|caption" puts the column under a band
    int frozenColumns = 0;      // declared columns kept at the left edge
    RowTextColour rowTextColour; // the text colour of each row from one of its fields
    bool titlesAsWritten = false; // captions shown as written, "|" included (no bands from them)
    bool banded = false;
    BandRules rules = BandRules::Reopening;
    std::function<int(const QString &caption)> widthOf;

    static QueryColumns fromDeclared(const QList<GridColumn> &columns)
    {
        QueryColumns out;
        out.declared = columns;
        return out;
    }
    static QueryColumns fromAliases(BandRules rules, std::function<int(const QString &caption)> widthOf)
    {
        QueryColumns columns;
        columns.banded = true;
        columns.rules = rules;
        columns.widthOf = std::move(widthOf);
        return columns;
    }
};

// A chart over rows: one bar (or line) series per value field, one category per row labelled by
// the label field; a pie shows the first value field, one slice per row.
struct QueryChart
{
    // RowBars: one bar series per value field, each a single bar with the first row's value taken
    // whole, titled with its series title and drawn in its fixed colour (`colours`).
    enum class Kind { Bar, Line, Pie, RowBars };
    Kind kind = Kind::Bar;
    QString title;
    QString labelField;
    QStringList valueFields;
    QStringList seriesTitles; // one per value field; the field name when missing
    // Each point labelled: bars and lines with their value, slices with their label and percent.
    bool pointLabels = false;
    // Points on one page, stepped with "上页"/"下页"; 0: every point on one page.
    int pointsPerPage = 0;
    // Series known only when the query has run: picks the value fields from the result's field
    // names (each series titled by the field's caption part, "本周_营业额_Y" → "营业额").
    std::function<QStringList(const QStringList &fieldNames)> valueFieldsOf = {};
    QList<QColor> colours = {}; // RowBars: one per value field
    // A tick box per series above the chart ("&A全选" and "&N全不选" beside them): the chart
    // draws the ticked series; all are ticked after each query. The two buttons show once there
    // is a result to tick.
    bool seriesTicks = false;
    // A Number filter that sets the points per page each time the user changes it (0: every
    // point on one page); until the first change the chart keeps `pointsPerPage`. The chart of a
    // section with it has the page buttons whatever `pointsPerPage` is.
    QString pointsPerPageFilter = {};
    // "上页"/"下页" stand under the chart also without a page size (they then stay on the one page).
    bool pageButtons = false;
    // Bar or line chosen by the filters at each query (a radio of chart kinds); none: `kind`.
    std::function<Kind(const QueryFilterValues &values)> kindOf = {};
    // The row of a series' tick box (its title → 0, 1, …: one row a week); none: one row.
    std::function<int(const QString &seriesTitle)> tickRowOf = {};
    // The title of a series found at run time when not its caption part ("本周_营业额_Y" →
    // "本周_营业额" where two bands share the caption).
    std::function<QString(const QString &field)> seriesTitleOf = {};
    // RowBars: each series' title followed by its whole value ("总人数:" → "总人数:12").
    bool valueInTitles = false;
    // The title made from the filters the chart's rows were read with (the range it shows),
    // set with each result of its own statement; none: `title`.
    std::function<QString(const QueryFilterValues &values)> titleOf = {};
};

// A statement built from the filled-in filters (and the side tree's node).
using QueryStatement = std::function<QString(const QueryFilterValues &values, const QueryContext &context)>;

// Rows a window puts together itself from what several statements read, and the statement it
// reports as run (its last statement).
struct QueryRows
{
    QString statement;
    db::ResultSet rows;
};
using QueryFetch = std::function<QueryRows(const QueryFilterValues &values, const QueryContext &context)>;

// A flat tree at the left of the grid that narrows the query to one of its nodes: the first node
// stands for every row, then one node per row of its statement, in the order read. "&Q.查询" fills
// it again, selects the first node and runs the query; choosing a node runs the query without
// filling the tree again; while the tree is empty nothing is queried. The statement reads the
// chosen node under `name`: index 0 for the first node, else its position with the node's code
// and name (trimmed) as code and text.
struct QuerySideTree
{
    QString name;
    QString caption;    // the group around the tree ("收银员")
    QString allCaption; // the first node ("全部员工")
    QueryStatement statement;
    QString codeField;
    QString nameField;
    QString blankCaption; // what a node shows whose code and name are both empty ("(空)")
    int allImage = TreeImageAll;
    int nodeImage = TreeImageGroup;
    int selectedImage = TreeImageSelected;

    // A tree of the window's own instead of the flat one (the department and staff tree): made
    // and filled once by `build` when the window is created ("&Q.查询" leaves it as it is), its
    // chosen node read by `valueOf` (the node's condition in FilterValue::condition).
    std::function<QTreeWidget *(QWidget *parent, db::Connection *connection)> build;
    std::function<FilterValue(const QTreeWidget &tree)> valueOf;
};

// A group under the grid that shows what the day holds besides the grid's rows: texts read from a
// one-row summary statement and a grid of its own. Panels are filled after every query the
// window runs: first the summaries of all panels in order, each opened quietly (one that cannot
// be opened leaves its texts as they were and stops every step after it), then the panels'
// grids in order, opened as the main query is (a failure is reported and stops the rest).
struct QueryPanel
{
    QString title;
    QueryStatement summary; // none: the panel has no summary
    QList<QueryPanelText> texts;
    QueryStatement gridStatement; // none: the panel has no grid
    QList<GridColumn> gridColumns;
    QString gridEmptyText;
};

// A button of the window (or its double click): caption, the operator right it needs (0: none),
// whether it needs a current row, and what it does. Without the right or the row it does nothing.
struct QueryAction
{
    enum class Then {
        Nothing,
        Reopen,  // the same statement again, back at the same row (by key)
        Requery, // the query in full, as "&Q.查询"
    };

    enum class DateBoxes { ByRow, Checked, Required, Unread };

    QString caption;
    int right = 0;
    bool needsRow = true;
    Then then = Then::Nothing;
    std::function<void(QueryWindow &window)> run;
    // When given, the button is enabled only while this holds for the current row (checked after
    // every query and move), and the action does nothing otherwise. An action that needs no row
    // is enabled by the condition alone (a condition on the side tree's node).
    std::function<bool(const QueryWindow &window)> enabledWhen;
    // The button of an operator without `right` is disabled rather than silently inert.
    bool disabledWithoutRight = false;
    // Shown (ShowMsg) when the action needs a row and there is none; empty: nothing happens.
    QString noRowMessage;
    // The grid section whose current row the action needs, in place of the window's grid: the
    // button is enabled exactly while that section shows rows (and `enabledWhen` holds), checked
    // after each of its steps and moves. Empty: the window's grid.
    QString rowOf;
    // What the action asks of the window's date boxes before it runs (QueryWindow::checkedFilterValues).
    // Checked: a box whose text makes no date stops it with the box's message and nothing runs,
    // as for the query. Required: a blank box as well (a recompute over the range typed).
    // Unread: nothing, for an action that only sets the boxes (a reset) or stops what runs.
    // ByRow: Checked for an action that needs no row; Unread for one on a row, which acts on the
    // rows read (their range is QueryWindow::queriedValues(), not the boxes).
    DateBoxes dateBoxes = DateBoxes::ByRow;
};

// One result section of a window: a grid, a chart or a group of labels read from a one-row
// query, each with its own statement. The window runs its sections as steps in list order, after
// its own grid: a section runs on the query button, at opening, on a change of a filter that
// asks for it (`runsOn`), or, when it follows another section, whenever that section's current
// row moves (a following section never runs on the others' triggers). A step's failure rule:
// quiet (OpenQuerySafe: no message, this step and the later ones stop, the earlier ones keep what
// they showed) or direct (the standard error message ends the action). The view of a failed step
// is emptied, footer included. A statement builder's own probes that fail are always reported.
struct QuerySection
{
    // ChartSet: charts made at run time, one under another in a scroll box (`chartsOf`).
    // Picture: one image read from a field of the first row (`picture`).
    // Memo: the whole text of one field of the followed section's current row (`memoField`),
    // read-only, without a statement of its own.
    // Widget: a widget of the window's own (a record form) filled from the row it follows.
    enum class Kind { Grid, Chart, Labels, ChartSet, Picture, Memo, Widget };
    // Quiet: an error empties the view silently. Direct: it is reported and the view emptied.
    // DirectKeepingRows: it is reported and the view keeps the rows it showed before.
    enum class Failure { Quiet, Direct, DirectKeepingRows };
    enum RunsOn { OnQuery = 1, OnOpen = 2, OnFilterChange = 4 };
    // Where the window places the section: under the window's grid (or the sections before it),
    // at its right, above it, on a tab of one tab box under it, or not at all (it still runs).
    enum class Place { Below, Beside, Above, Tab, Hidden };

    // The name the window's grid goes by for a section that follows it.
    static QString windowGrid() { return QStringLiteral("grid"); }

    Kind kind = Kind::Grid;
    QString name;
    QString title; // the group caption (the tab's caption on a tab); also the grid's print title
    std::function<QString(const QueryStepInput &input)> statement;
    QString follows; // a section (or windowGrid()) whose current row this one reads
    // A following section that runs only right after this earlier follower of the same row has
    // opened, and is emptied when that one failed or was emptied (a step order among the
    // sections following one row).
    QString runsAfter;
    Failure failure = Failure::Direct;
    int runsOn = OnQuery;
    Place place = Place::Below;
    // Tab: the page the section stands on. Sections naming one page share it, one under another
    // in list order, under the page's name; empty: a page of its own under the section's title.
    QString tabPage;
    // An operator without this right gets the section at `placeWithoutRight` instead (0: no right).
    int placeRight = 0;
    Place placeWithoutRight = Place::Hidden;

    QueryColumns columns; // Grid
    QString emptyText;    // Grid
    // Grid: hides rows after the step without asking the database again, as the window's own
    // `rowFilter` does (a row stays while this holds for it and the filters of the step).
    std::function<bool(const db::Dataset &row, const QueryFilterValues &values)> rowFilter;
    // A count field of the result: when it reads 0 the step stops quietly and the view is emptied.
    QString stopsWhenZero;
    // A condition on the filters: while it does not hold the step does nothing and the view keeps
    // what it shows (a date box left empty); the steps after it still run.
    std::function<bool(const QueryFilterValues &values)> runsWhen;
    // Grid: rows under group rows by these fields (outermost first), which are then no columns;
    // the declared columns with a footer sum are summed per group and over all, every group
    // expanded. `groupClicked` hears a click with the row's level (0 the outermost group, the
    // number of group fields for a row of the result) and its row (-1 for a group row).
    QStringList groupFields;
    QStringList groupCaptions;
    std::function<void(QueryWindow &window, int level, int row)> groupClicked;
    // Grid with group fields: the group fields of each result, chosen when it is shown (a
    // department tree groups by as many levels as it has); none keeps `groupFields`.
    std::function<QStringList(const db::Dataset &rows)> groupFieldsOf;
    QueryChart chart;     // Chart
    QString chartOf;      // Chart, ChartSet: draws the rows of this grid section instead of a statement of its own
    // Chart: runs with the section's rows moved to the clicked point's row; for a chart drawing
    // another grid's rows (`chartOf`) that grid's rows are moved, with or without a run.
    QueryAction pointClick;
    // Grid: a double click on a row, run with the section's rows at that row (no run: nothing).
    QueryAction doubleClick;
    // An earlier section this one stands at the right of, the two sharing that one's place in a
    // row (when that one is placed; else this one takes its own place).
    QString nextTo;
    QList<QueryPanelText> labels; // Labels
    // Picture: the field holding the image, how its value becomes an image (a null image, for
    // NULL or what cannot be read, shows an empty frame) and the frame's size; the image is
    // stretched to the frame.
    struct PictureField
    {
        QString field;
        std::function<QImage(const QVariant &value)> decode;
        QSize size = QSize(155, 220);
    } picture;
    // Widget: makes the widget once, and fills it from the row followed (`input.row`; null to
    // empty it: no row, or the rows went away). A DbError it raises is reported, the widget emptied.
    std::function<QWidget *(QWidget *parent)> makeWidget;
    std::function<void(QWidget *widget, const QueryStepInput &input)> showRow;
    // ChartSet: the charts the section's rows call for (their field names, their rows), each
    // drawing those rows; every query removes the old charts and makes these anew.
    std::function<QList<QueryChart>(const db::Dataset &rows)> chartsOf;
    // ChartSet: the row each chart stands in (its position among the charts made, its
    // description); the charts of a row stand side by side, 400 by 235 each. None: one column.
    std::function<int(int index, const QueryChart &chart)> chartRowOf;
    // The rows shown, made from the statement's result (a one-row total turned into one row per
    // counter); none shows the result as it is. A reshaping that raises DbError fails the step.
    std::function<db::ResultSet(const db::ResultSet &result)> reshape;
    // When an earlier step fails and stops the steps, this section is emptied instead of
    // keeping the rows of the last query (rows that no longer go with what the window shows).
    bool emptiedWhenStopped = false;
    // Grid: rows in alternating colours.
    bool alternatingRowColors = false;
    // Memo: the field of the followed row that the memo shows.
    QString memoField;

    static QuerySection grid(const QString &name, const QString &title, std::function<QString(const QueryStepInput &)> statement,
                             QueryColumns columns)
    {
        QuerySection s;
        s.name = name;
        s.title = title;
        s.statement = std::move(statement);
        s.columns = std::move(columns);
        return s;
    }
    static QuerySection chartSection(const QString &name, std::function<QString(const QueryStepInput &)> statement,
                                     QueryChart chart)
    {
        QuerySection s;
        s.kind = Kind::Chart;
        s.name = name;
        s.statement = std::move(statement);
        s.chart = std::move(chart);
        return s;
    }
    static QuerySection chartSet(const QString &name, const QString &title,
                                 std::function<QString(const QueryStepInput &)> statement,
                                 std::function<QList<QueryChart>(const db::Dataset &rows)> chartsOf)
    {
        QuerySection s;
        s.kind = Kind::ChartSet;
        s.name = name;
        s.title = title;
        s.statement = std::move(statement);
        s.chartsOf = std::move(chartsOf);
        return s;
    }
    // One chart per value field that `pick` chooses from the result's field names: a copy of
    // `pattern` drawing that field alone, titled by `titleOf` (the field name without it).
    static std::function<QList<QueryChart>(const db::Dataset &rows)>
    chartPerSeries(QueryChart pattern, std::function<QStringList(const QStringList &fieldNames)> pick,
                   std::function<QString(const QString &field)> titleOf = {});
    static QuerySection pictureSection(const QString &name, const QString &title,
                                       std::function<QString(const QueryStepInput &)> statement, PictureField picture)
    {
        QuerySection s;
        s.kind = Kind::Picture;
        s.name = name;
        s.title = title;
        s.statement = std::move(statement);
        s.picture = std::move(picture);
        return s;
    }
    // A read-only text box showing `field` of the current row of the section it follows.
    static QuerySection memo(const QString &name, const QString &title, const QString &follows, const QString &field)
    {
        QuerySection s;
        s.kind = Kind::Memo;
        s.name = name;
        s.title = title;
        s.follows = follows;
        s.memoField = field;
        return s;
    }
    // A widget of the window's own, made once and filled from the row it follows by `showRow`.
    static QuerySection widget(const QString &name, const QString &title, std::function<QWidget *(QWidget *parent)> make,
                               std::function<void(QWidget *widget, const QueryStepInput &input)> showRow)
    {
        QuerySection s;
        s.kind = Kind::Widget;
        s.name = name;
        s.title = title;
        s.makeWidget = std::move(make);
        s.showRow = std::move(showRow);
        return s;
    }
    static QuerySection labelGroup(const QString &name, const QString &title,
                                   std::function<QString(const QueryStepInput &)> statement, QList<QueryPanelText> labels)
    {
        QuerySection s;
        s.kind = Kind::Labels;
        s.name = name;
        s.title = title;
        s.statement = std::move(statement);
        s.labels = std::move(labels);
        return s;
    }
};

// Enter in the box of one filter moves the focus on to the box of another (an open lookup list
// keeps its own Enter).
struct EnterStep
{
    QString from;
    QString to;
};

// A filter whose change by the user runs steps of the window's own choosing in place of the
// query (the charts only, or the query for some of its choices): the filter is watched as one
// that runs the query on change, and `run` is called instead.
struct FilterTrigger
{
    QString filter;
    std::function<void(QueryWindow &window)> run;
};

// One query window as data (see docs/query-windows.md): the shared QueryWindow shows it.
struct QueryWindowDescription
{
    QString title;
    QList<QueryFilter> filters;
    // The statement from the filled-in filters. May raise QueryInputError (shown, nothing run)
    // or DbError (reported as the application reports errors).
    QueryStatement statement;
    // Instead of `statement`: the rows made by the window's own code (the business summary adds
    // up each bill's lines itself). Raises as `statement` does; a reopen fetches again with the
    // filters of the last query.
    QueryFetch fetch;
    QueryColumns columns;
    QString filterTitle; // a group caption around the filters ("查询条件"); empty: no group
    // A group caption around the grid, also its title in exports and prints; empty: no group,
    // and the window title in exports and prints.
    QString gridTitle;
    QString defaultSort;   // a dataset sort ("F_Name DESC"); empty keeps the statement's order
    QString keyField;      // the field that finds the current row again after a reopen
    QString emptyText;     // shown while the grid has no rows ("无消费记录")
    QString elapsedFormat; // the hint after a query, printf-style with the seconds ("耗时：%0.2fs")
    bool queryOnOpen = false;
    // The statement of the query at open when it is not the filters' one (a whole list before
    // any filter applies).
    std::function<QString(const QueryContext &context)> openingStatement;
    bool alternatingRowColors = false;
    // Failures stay quiet: no message. A filter list that cannot be read stays empty, the lists
    // after it are not filled and the query at open is not run; a query that cannot be opened
    // leaves the grid empty.
    bool quietFailures = false;
    // Only the queries the user asks for ("&Q.查询", a reopen) fail quietly; the query at open
    // and the filter lists keep the direct rule (the standard error message).
    bool quietQueryFailures = false;
    // Only the filter lists fail quietly (read as a window reads its lists when it is made): a
    // list that cannot be read stays empty and the lists after it are not filled; the queries
    // keep their own failure rule.
    bool quietListFailures = false;
    // A query that cannot be opened is reported and the grid keeps the rows it showed before
    // (instead of being emptied); with quietFailures nothing is reported either.
    bool keepRowsOnFailure = false;
    QList<EnterStep> enterSteps;
    // Hides rows after the query without asking the database again: a row stays while this holds
    // for it (the dataset at that row) and the filters as they stood when the query ran.
    std::function<bool(const db::Dataset &row, const QueryFilterValues &values)> rowFilter;
    // Text filters that apply `rowFilter` again at every key typed, on the rows already read
    // (a search box that narrows the list as the user types, without asking the database).
    QStringList rowFilterAsTyped;
    std::optional<QueryChart> chart;
    std::optional<QuerySideTree> sideTree;
    // A second grid under the first, following its current row.
    std::optional<QueryDetailDescription> detail;
    QList<QueryPanel> panels;
    // Choices the actions read (reprint language, format): shown in a column beside the panels
    // with the actions' buttons under them, read with the filters. Without them the actions'
    // buttons stand in the button row.
    QList<QueryFilter> actionOptions;

    QString queryCaption = QStringLiteral("&Q.查询"); // empty: no query button
    // Empty: no export or print button. A window without a grid of its own (no statement) has no
    // export button, whatever the caption; its print button (and print menu) prints its first
    // grid section, and it has none without a grid section.
    QString exportCaption = QStringLiteral("&O.导出");
    QString printCaption; // "&P.打印"
    // The print button opens a menu below itself: "打印(&P)" (the preview fitted to the page width
    // with optimal column widths) and "导出为Excel文档(&E)".
    bool printMenu = false;
    QString closeCaption = QStringLiteral("&C.返回");
    QList<QueryAction> actions; // buttons after export and print, in order
    QueryAction doubleClick;    // a double click on a row (no run: nothing)

    // Result sections after the window's grid, in step order. A window without `statement` has
    // no grid of its own and shows its sections only.
    QList<QuerySection> sections;
    // The window's own opening sequence, run after the lists are filled and the query at open
    // (when there is one) has run; openSteps() runs it again as a caller would.
    QList<std::function<void(QueryWindow &window)>> openingSteps;
    // Filters whose change runs their own steps instead of the query.
    QList<FilterTrigger> filterTriggers;

    // Every query the query button runs, the window's own and its direct sections', reports a
    // database error and keeps the rows it showed before (with the sections that follow them).
    // A section that follows a row or a click is still emptied when it fails: its old rows
    // belong to another row.
    void keepRowsOnFailures()
    {
        keepRowsOnFailure = true;
        for (QuerySection &section : sections) {
            if (section.failure == QuerySection::Failure::Direct && section.follows.isEmpty()
                && (section.runsOn & QuerySection::OnQuery))
                section.failure = QuerySection::Failure::DirectKeepingRows;
        }
    }
};

} // namespace controls
