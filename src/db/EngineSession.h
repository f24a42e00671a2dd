#pragma once

#include "db/ResultSet.h"
#include "db/TsqlCatalog.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

// One open engine connection: runs statements in the engine's own dialect and classes
// its errors. The embedded engine and the SQL Server engine each have one.
class EngineSession
{
public:
    virtual ~EngineSession() = default;

    virtual ResultSet run(const QString &sql) = 0; // raises DbError
    virtual void begin(bool immediate) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual QStringList primaryKey(const QString &table) = 0;
    virtual bool isOpen() const = 0;

    // The module functions this session runs natively (the embedded engine only; on SQL
    // Server the module's own functions exist and none is needed).
    virtual QStringList nativeRoutineNames() const { return {}; }
    // Registers a native routine on this session's handle, with its sysobjects row. Raises DbError.
    virtual void addNativeRoutine(const TsqlNativeRoutine &) {}
};

// Open a session or answer nullptr with the reason in `error`. `language` is the embedded
// server's language (TsqlLanguage::find; empty for us_english).
std::unique_ptr<EngineSession> openSqliteSession(const QString &file, const QString &language, QString &error);
std::unique_ptr<EngineSession> openOdbcSession(const QString &odbcString, QString &error);

} // namespace db
