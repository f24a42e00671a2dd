#pragma once

#include "db/ResultSet.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace db {

struct SortField
{
    int column = 0;
    bool descending = false;
};

// The client-side sort of a dataset's rows: a sort text in the two forms the windows write
// ("F_Name ASC, F_Price DESC" and the index form "F_Name;F_Price") and a stable sort that orders
// numbers as numbers, dates as dates, text without regard to case, and NULL below every value.
class DatasetSort
{
public:
    // Column of a field name, or -1 when there is none.
    using ColumnLookup = std::function<int(const QString &)>;

    // Raises DbError (Other) "Field 'X' not found" for a name that is not a field.
    static QList<SortField> parse(const QString &spec, const ColumnLookup &columnOf);

    // Sorts `rows` (row numbers into the row-major `values`) in place, keeping the order of
    // equal rows.
    static void sort(std::vector<int> &rows, const QList<SortField> &fields, const QList<FieldDef> &defs,
                     const ValueStore &values);
};

} // namespace db
