#include "platform/report/ResultSetRowSource.h"

ResultSetRowSource::ResultSetRowSource(db::ResultSet rows)
    : m_rows(std::move(rows))
{
    for (int column = m_rows.columnCount() - 1; column >= 0; --column)
        m_columns.insert(m_rows.fields[column].name.toLower(), column);
}
