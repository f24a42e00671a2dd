#pragma once

#include <QMap>
#include <QString>

namespace db {

enum class Engine {
    SqlServer,
    Sqlite,
};

// An ADO-style connection string ("Provider=SQLOLEDB;Password=…;User ID=…;…") taken apart.
// Keys compare without regard to case; a value may be wrapped in quotes or braces so
// that it can hold a ";".
class ConnectionString
{
public:
    static ConnectionString parse(const QString &text);

    QString value(const QString &key) const;
    bool contains(const QString &key) const;

    // "SQLite" (or "SQLite3") in Provider selects the embedded engine; anything else SQL Server.
    Engine engine() const;

    // The ODBC string for FreeTDS; every value brace-quoted so that a ";" cannot break it.
    // "Data Source" may carry a port as "host,port"; the default port is 1433.
    QString odbcConnectString() const;

private:
    QMap<QString, QString> m_values; // lower-case key -> value
};

// Wraps a value in ODBC braces, doubling any closing brace inside it.
QString odbcBraceQuote(const QString &value);

} // namespace db
