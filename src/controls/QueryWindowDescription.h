#pragma once

#include "controls/BandedLayout.h"
#include "controls/GridColumn.h"
#include "controls/QueryFilter.h"
#include "controls/QueryDetailGrid.h"
#include "controls/QueryFilterValues.h"
#include "controls/TreeImages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace controls {

class QueryWindow;

// What a statement builder may read besides the filters: the connection (for the probes that
// decide which columns a statement gets) and the business date "yyyy-MM-dd".
struct QueryContext
{
    db::Connection *connection = nullptr;
    QString businessDate;
};

// The grid of a query window: declared columns, or columns laid out from the "band_caption_flag"
// aliases of the statement with a width rule.
struct QueryColumns
{
    QList<GridColumn> declared;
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

// A chart that reads the grid's model: one bar (or line) series per value field, one category
// per row labelled by the label field.
struct QueryChart
{
    enum class Kind { Bar, Line };
    Kind kind = Kind::Bar;
    QString title;
    QString labelField;
    QStringList valueFields;
    QStringList seriesTitles; // one per value field; the field name when missing
};

// A statement built from the filled-in filters (and the side tree's node).
using QueryStatement = std::function<QString(const QueryFilterValues &values, const QueryContext &context)>;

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
};

// A read-only text of a summary panel: the field of the panel's one-row summary it shows, or,
// with no field, the number of rows in the panel's grid. `objectName` names the box.
struct QueryPanelText
{
    QString objectName;
    QString caption;
    QString field;
    QString unit; // after the box ("份")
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

    QString caption;
    int right = 0;
    bool needsRow = true;
    Then then = Then::Nothing;
    std::function<void(QueryWindow &window)> run;
    // When given, the button is enabled only while this holds for the current row (checked after
    // every query and move), and the action does nothing otherwise.
    std::function<bool(const QueryWindow &window)> enabledWhen;
};

// Enter in the box of one filter moves the focus on to the box of another (an open lookup list
// keeps its own Enter).
struct EnterStep
{
    QString from;
    QString to;
};

// One query window as data (see docs/query-windows.md): the shared QueryWindow shows it.
struct QueryWindowDescription
{
    QString title;
    QList<QueryFilter> filters;
    // The statement from the filled-in filters. May raise QueryInputError (shown, nothing run)
    // or DbError (reported as the application reports errors).
    QueryStatement statement;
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
    QList<EnterStep> enterSteps;
    std::optional<QueryChart> chart;
    std::optional<QuerySideTree> sideTree;
    // A second grid under the first, following its current row.
    std::optional<QueryDetailDescription> detail;
    QList<QueryPanel> panels;
    // Choices the actions read (reprint language, format): shown in a column beside the panels
    // with the actions' buttons under them, read with the filters. Without them the actions'
    // buttons stand in the button row.
    QList<QueryFilter> actionOptions;

    QString queryCaption = QStringLiteral("&Q.查询");
    QString exportCaption = QStringLiteral("&O.导出"); // empty: no export button
    QString printCaption;                               // empty: no print button ("&P.打印")
    QString closeCaption = QStringLiteral("&C.返回");
    QList<QueryAction> actions; // buttons after export and print, in order
    QueryAction doubleClick;    // a double click on a row (no run: nothing)
};

} // namespace controls
