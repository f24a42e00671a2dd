#include "db/RoutineStatements.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using db::RoutineStatements;

namespace {

const char *const CountSql = "SELECT count(*) FROM t WHERE x > ?1";
const char *const ListSql = "SELECT x FROM t ORDER BY x";

class RoutineStatementsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (sqlite3 **handle : {&first, &second}) {
            ASSERT_EQ(sqlite3_open(":memory:", handle), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(*handle, "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2), (3)", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
    }
    void TearDown() override
    {
        RoutineStatements::release(first);
        RoutineStatements::release(second);
        sqlite3_close(first);
        sqlite3_close(second);
    }

    static int openStatements(sqlite3 *handle)
    {
        int count = 0;
        for (sqlite3_stmt *stmt = sqlite3_next_stmt(handle, nullptr); stmt; stmt = sqlite3_next_stmt(handle, stmt))
            ++count;
        return count;
    }

    sqlite3 *first = nullptr;
    sqlite3 *second = nullptr;
};

// A statement left in the middle of its rows, with a value bound, comes back from the start and
// unbound; each handle and each text has its own.
TEST_F(RoutineStatementsTest, KeptStatementComesBackResetAndUnbound)
{
    sqlite3_stmt *list = RoutineStatements::get(first, ListSql);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(sqlite3_step(list), SQLITE_ROW);
    ASSERT_EQ(sqlite3_step(list), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(list, 0), 2);
    ASSERT_EQ(RoutineStatements::get(first, ListSql), list);
    ASSERT_EQ(sqlite3_step(list), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(list, 0), 1);

    sqlite3_stmt *count = RoutineStatements::get(first, CountSql);
    ASSERT_NE(count, list);
    sqlite3_bind_int(count, 1, 2);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    ASSERT_EQ(RoutineStatements::get(first, CountSql), count);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0); // NULL bound: no row is greater

    EXPECT_NE(RoutineStatements::get(second, ListSql), list);
}

// Releasing one handle finalizes its statements only, so that it can close.
TEST_F(RoutineStatementsTest, ReleaseFinalizesOnlyThatHandlesStatements)
{
    ASSERT_NE(RoutineStatements::get(first, ListSql), nullptr);
    ASSERT_NE(RoutineStatements::get(first, CountSql), nullptr);
    sqlite3_stmt *kept = RoutineStatements::get(second, ListSql);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(openStatements(first), 2);

    RoutineStatements::release(first);
    EXPECT_EQ(openStatements(first), 0);
    EXPECT_EQ(openStatements(second), 1);
    EXPECT_EQ(RoutineStatements::get(second, ListSql), kept);
    EXPECT_EQ(sqlite3_close(first), SQLITE_OK);
    first = nullptr;
}

TEST_F(RoutineStatementsTest, StatementThatCannotBePreparedIsNone)
{
    EXPECT_EQ(RoutineStatements::get(first, "SELECT nothing FROM nowhere"), nullptr);
    EXPECT_EQ(openStatements(first), 0);
}

} // namespace
