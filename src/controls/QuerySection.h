#pragma once

#include "controls/GridColumn.h"
#include "controls/QueryFilterValues.h"

#include <QList>
#include <QString>

#include <functional>

namespace db {
class Connection;
class Dataset;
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

// What a section's statement reads: the filters, the context and, for a section that follows
// another one, that section's rows at its current row (null for a section that follows none).
struct QueryStepInput
{
    QueryFilterValues values;
    QueryContext context;
    const db::Dataset *row = nullptr;
};

// A read-only text of a label group or summary panel: the field of the group's one-row query it
// shows (or, with `text`, what that function makes of the row), or, with neither, the number of
// rows of the panel's grid. `objectName` names the box.
struct QueryPanelText
{
    QString objectName;
    QString caption;
    QString field;
    QString unit; // after the box ("份")
    std::function<QString(const db::Dataset &row)> text = {};
    int width = 0; // the box's width at most (0: 90 pixels)
};

} // namespace controls
