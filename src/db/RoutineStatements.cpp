#include "db/RoutineStatements.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

struct Kept
{
    sqlite3 *handle;
    const char *sql;
    sqlite3_stmt *stmt;
};

// A session may be closed by another thread than the one that ran it.
QMutex keptLock;
std::vector<Kept> kept;

} // namespace

sqlite3_stmt *RoutineStatements::get(sqlite3 *handle, const char *sql)
{
    {
        QMutexLocker locker(&keptLock);
        for (const Kept &k : kept) {
            if (k.handle == handle && k.sql == sql) {
                sqlite3_reset(k.stmt);
                sqlite3_clear_bindings(k.stmt);
                return k.stmt;
            }
        }
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    QMutexLocker locker(&keptLock);
    kept.push_back({handle, sql, stmt});
    return stmt;
}

void RoutineStatements::release(sqlite3 *handle)
{
    std::vector<sqlite3_stmt *> released;
    {
        QMutexLocker locker(&keptLock);
        const auto ofHandle = std::stable_partition(kept.begin(), kept.end(), [handle](const Kept &k) { return k.handle != handle; });
        for (auto k = ofHandle; k != kept.end(); ++k)
            released.push_back(k->stmt);
        kept.erase(ofHandle, kept.end());
    }
    for (sqlite3_stmt *stmt : released)
        sqlite3_finalize(stmt);
}

} // namespace db
