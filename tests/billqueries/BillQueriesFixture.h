#pragma once

#include "support/BillsFixture.h"

#include <QVariant>
#include <initializer_list>
#include <utility>

// A venue for the bill queries: two regions, a KTV room V01, a bar table B01 and a room Q01 that
// does not count for sales; the business date is BillsFixture::BusinessDate. Tests add rows with
// insert().
class BillQueriesFixture : public BillsFixture
{
protected:
    void SetUp() override;

    using Values = std::initializer_list<std::pair<const char *, QVariant>>;
    // One row; every value goes through the quoting routine.
    void insert(const QString &table, Values values);
    // The rows of a query as text, one "a|b|c" line a row (NULL as "NULL").
    QStringList rows(const QString &tsql);
    // The same for the named columns only ("A,B,C"), in the query's row order.
    QStringList rows(const QString &tsql, const QString &columns);
};
