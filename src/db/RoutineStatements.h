#pragma once

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// Statements that native routines run for every row of the statement calling them, prepared
// once per engine run instead of once per call: preparing costs more than running such a small
// statement. SqliteSession releases a handle's statements when its outermost run ends and
// before the handle closes, so none outlives the statement that needed it.
class RoutineStatements
{
public:
    // The statement for `sql` (a string literal: its address is the key) on `handle`, reset
    // and without bindings; nullptr when it cannot be prepared (the handle holds the error).
    static sqlite3_stmt *get(sqlite3 *handle, const char *sql);
    // Finalizes every statement kept for `handle`.
    static void release(sqlite3 *handle);
};

} // namespace db
