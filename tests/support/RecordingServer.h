#pragma once

#include "db/DbError.h"
#include "db/EngineSession.h"

#include <QStringList>

// A stand-in for SQL Server: records every batch; answers the version query; fails the batch
// whose number is `failAt` (1-based; 0: none).
class RecordingServer : public db::EngineSession
{
public:
    RecordingServer(QStringList &sent, QString version, int failAt)
        : m_sent(sent), m_version(std::move(version)), m_failAt(failAt)
    {
    }
    db::ResultSet run(const QString &sql) override
    {
        m_sent << sql;
        if (m_sent.size() == m_failAt)
            throw db::DbError(db::DbErrorKind::Database, QStringLiteral("CREATE FUNCTION permission denied"), sql);
        db::ResultSet result;
        if (sql.contains(QLatin1StringView("SERVERPROPERTY"))) {
            result.hasColumns = true;
            result.fields.append({QStringLiteral("ProductVersion")});
            result.values.push_back(m_version);
        }
        return result;
    }
    void begin(bool) override {}
    void commit() override {}
    void rollback() override {}
    QStringList primaryKey(const QString &) override { return {}; }
    bool isOpen() const override { return true; }

private:
    QStringList &m_sent;
    QString m_version;
    int m_failAt;
};
