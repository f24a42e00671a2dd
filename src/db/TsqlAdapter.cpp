#include "db/TsqlAdapter.h"

#include "db/DbError.h"
#include "db/TsqlBatchParser.h"
#include "db/TsqlCatalog.h"
#include "db/TsqlConstructCheck.h"
#include "db/TsqlGroupingCheck.h"
#include "db/TsqlStatementRewriter.h"

#include <atomic>

namespace db {

namespace {

std::atomic<TsqlAdapter::RefusalObserver> refusalObserver{nullptr};

} // namespace

void TsqlAdapter::setRefusalObserver(RefusalObserver observer)
{
    refusalObserver.store(observer);
}

const AdaptedBatch &TsqlAdapter::adapt(const QString &tsql)
{
    auto hit = m_recent.constFind(tsql);
    if (hit != m_recent.constEnd())
        return *hit;
    AdaptedBatch batch;
    auto older = m_older.find(tsql);
    if (older != m_older.end()) {
        batch = std::move(*older);
        m_older.erase(older);
    } else {
        if (!m_schema && m_schemaLoader)
            m_schema = m_schemaLoader();
        batch = adaptUncached(tsql, m_nativeRoutines, m_schema ? &*m_schema : nullptr);
    }
    if (m_recent.size() >= CacheLimit) {
        m_older = std::move(m_recent);
        m_recent = QHash<QString, AdaptedBatch>();
    }
    return *m_recent.insert(tsql, std::move(batch));
}

void TsqlAdapter::setNativeRoutines(const QStringList &names)
{
    m_nativeRoutines = names;
    clearCache();
}

void TsqlAdapter::clearCache()
{
    m_recent.clear();
    m_older.clear();
}

void TsqlAdapter::setSchemaLoader(SchemaLoader loader)
{
    m_schemaLoader = std::move(loader);
    schemaChanged();
}

void TsqlAdapter::schemaChanged()
{
    m_schema.reset();
    clearCache();
}

bool TsqlAdapter::changesSchema(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    return text.startsWith(QLatin1StringView("CREATE"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1StringView("ALTER"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1StringView("DROP"), Qt::CaseInsensitive)
        || sql.contains(QLatin1StringView("CREATE TABLE"), Qt::CaseInsensitive);
}

namespace {

// Why a statement naming module functions cannot run: the first function without a native
// version; empty when all have one.
QString missingRoutine(const TsqlRoutineReferences &references, const QStringList &nativeRoutines)
{
    for (const QString &name : references.defined) {
        if (!nativeRoutines.contains(name, Qt::CaseInsensitive))
            return QStringLiteral("%1 %2: the embedded engine has no native version of this function")
                .arg(references.definingVerb, name);
    }
    for (const QString &name : references.called) {
        if (!nativeRoutines.contains(name, Qt::CaseInsensitive))
            return QStringLiteral("The function dbo.%1 has no native version on the embedded engine").arg(name);
    }
    return QString();
}

} // namespace

AdaptedBatch TsqlAdapter::adaptUncached(const QString &tsql, const TsqlSchema *schema)
{
    QStringList names;
    for (const TsqlNativeRoutine &routine : TsqlCatalog::nativeRoutines())
        names << routine.name;
    return adaptUncached(tsql, names, schema);
}

AdaptedBatch TsqlAdapter::adaptUncached(const QString &tsql, const QStringList &nativeRoutines,
                                        const TsqlSchema *schema)
{
    try {
        TsqlBatch batch = TsqlBatchParser::parse(TsqlTree::parse(tsql));
        struct Guard
        {
            QString sql;
            bool negated = false;
            bool placed = false; // carried by a statement already
        };
        std::vector<Guard> guards;
        guards.reserve(batch.conditions.size());
        for (TsqlNodes &condition : batch.conditions) {
            const QString missing = missingRoutine(TsqlConstructCheck::check(condition), nativeRoutines);
            if (!missing.isEmpty())
                throw DbError(DbErrorKind::Database, missing);
            TsqlGroupingCheck::check(condition, schema);
            Guard guard;
            guard.sql = TsqlStatementRewriter::conditionQuery(std::move(condition), guard.negated, schema);
            guards.push_back(guard);
        }
        AdaptedBatch adapted;
        for (TsqlBatchUnit &unit : batch.units) {
            // A refused module function under an IF is refused only if the IF lets it run.
            const QString refusal = missingRoutine(TsqlConstructCheck::check(unit.statement), nativeRoutines);
            if (!refusal.isEmpty() && unit.condition < 0)
                throw DbError(DbErrorKind::Database, refusal);
            if (refusal.isEmpty())
                TsqlGroupingCheck::check(unit.statement, schema);
            const QStringList sqls = refusal.isEmpty() ? TsqlStatementRewriter::rewrite(std::move(unit.statement), schema)
                                                       : QStringList{QString()};
            for (const QString &sql : sqls) {
                AdaptedStatement statement;
                statement.sql = sql;
                statement.refusal = refusal;
                statement.changesSchema = changesSchema(sql);
                if (unit.condition >= 0) {
                    Guard &guard = guards[unit.condition];
                    statement.guardNegated = guard.negated != unit.negated;
                    if (guard.placed) {
                        statement.sharesGuard = true;
                    } else {
                        statement.guardSql = guard.sql;
                        guard.placed = true;
                    }
                }
                adapted.append(statement);
            }
        }
        return adapted;
    } catch (const DbError &e) {
        if (const RefusalObserver observer = refusalObserver.load())
            observer(tsql, e.message());
        // Name the whole text the caller sent, whichever part failed.
        throw DbError(DbErrorKind::Database, e.message(), tsql);
    }
}

} // namespace db
