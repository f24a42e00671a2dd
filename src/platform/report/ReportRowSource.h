#pragma once

#include <QString>
#include <QVariant>

// The rows of one named query as a data band reads them: fields found by name.
class ReportRowSource
{
public:
    virtual ~ReportRowSource() = default;
    virtual int rowCount() const = 0;
    // The field's column, or -1 when the query has no field of that name (case-insensitive).
    virtual int fieldIndex(const QString &name) const = 0;
    virtual QVariant value(int row, int field) const = 0;
    // The row that texts outside this query's data band read.
    virtual int currentRow() const { return 0; }
};
