#pragma once

#include "db/Dataset.h"

#include <QString>

// The first row of a query, read by field name the way sums and single-row look-ups are read:
// a missing row or a NULL reads as 0 or empty text. Opening raises db::DbError.
class FirstRow
{
public:
    FirstRow(db::Connection &connection, const QString &sql);

    bool found() const { return !m_query.isEmpty(); }
    // Whole numbers rounded to the nearest, an exact half to the even neighbour.
    int integer(const QString &field) const;
    double real(const QString &field) const;
    QString text(const QString &field) const;

private:
    db::Dataset m_query;
};
