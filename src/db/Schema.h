#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// The embedded engine's schema: one script per subsystem, mirroring the SQL Server tables.
class Schema
{
public:
    // Names of the schema scripts, in the order they run.
    static QStringList scripts();
    // Runs every script on an open embedded-engine connection.
    static void create(Connection &connection);
    // Creates a new database file (replacing one that is there) with the whole schema.
    // Answers false with the reason in `error`.
    static bool createDatabaseFile(const QString &file, QString *error = nullptr);
    // The connection string that opens an embedded database file.
    // `language`: the embedded server's language ("简体中文"; empty for us_english).
    static QString connectionStringFor(const QString &file, const QString &language = QString());
};

} // namespace db
