/*
 * Runs the query once in the constructor and leaves it on its first row; each reader tests for an
 * empty result before it touches a field.
 */
#include "bills/FirstRow.h"

FirstRow::FirstRow(db::Connection &connection, const QString &sql)
    : m_query(&connection)
{
    m_query.open(sql);
    m_query.first();
}

int FirstRow::integer(const QString &field) const
{
    return found() ? m_query.fieldByName(field).asInteger() : 0;
}

double FirstRow::real(const QString &field) const
{
    return found() ? m_query.fieldByName(field).asFloat() : 0.0;
}

QString FirstRow::text(const QString &field) const
{
    return found() ? m_query.fieldByName(field).asString() : QString();
}
