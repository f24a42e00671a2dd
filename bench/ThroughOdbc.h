#pragma once

#include "db/Connection.h"

#include <QString>

// For the length of a scope, a benchmark's connection reaches its database file through the ODBC
// session (QODBC, unixODBC and the SQLite ODBC driver with the T-SQL extension, as the data-layer
// tests connect) instead of the embedded session; the embedded session comes back at its end.
// The *Odbc cases time the production data path against the embedded cases of the same window.
class ThroughOdbc
{
public:
    explicit ThroughOdbc(db::Connection &connection);
    ~ThroughOdbc();
    ThroughOdbc(const ThroughOdbc &) = delete;
    ThroughOdbc &operator=(const ThroughOdbc &) = delete;

    bool opened() const { return m_opened; }
    QString error() const { return m_connection.lastError(); }

private:
    db::Connection &m_connection;
    QString m_embedded;
    bool m_opened = false;
};
