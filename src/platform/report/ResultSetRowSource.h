#pragma once

#include "db/ResultSet.h"
#include "platform/report/ReportRowSource.h"

#include <QHash>

// Rows of a statement the layout ran itself.
class ResultSetRowSource : public ReportRowSource
{
public:
    explicit ResultSetRowSource(db::ResultSet rows);

    int rowCount() const override { return m_rows.rowCount(); }
    int fieldIndex(const QString &name) const override { return m_columns.value(name.toLower(), -1); }
    QVariant value(int row, int field) const override { return m_rows.at(row, field); }

private:
    db::ResultSet m_rows;
    QHash<QString, int> m_columns; // lower-case name -> column
};
