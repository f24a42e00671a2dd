#include "db/OdbcDiagnostics.h"

#include <gtest/gtest.h>

// A failure of the link to the server is a general failure, which closes the shared connection
// (the safe-open helper's rule); an error of the statement is an ordinary database error.
TEST(OdbcDiagnosticsTest, LinkFailuresAreGeneralFailuresAndStatementErrorsAreNot)
{
    const struct
    {
        const char *states;
        const char *text;
        db::DbErrorKind kind;
    } cases[] = {
        {"08S01", "[FreeTDS][SQL Server]Communication link failure", db::DbErrorKind::GeneralFailure},
        {"08001", "[FreeTDS][SQL Server]Unable to connect to data source", db::DbErrorKind::GeneralFailure},
        {"01000;08S01", "Changed database context. Write to the server failed", db::DbErrorKind::GeneralFailure},
        {"HYT00", "[FreeTDS][SQL Server]Timeout expired", db::DbErrorKind::GeneralFailure},
        {"HY000", "Read from the server failed", db::DbErrorKind::GeneralFailure},
        {"42S02", "[FreeTDS][SQL Server]Invalid object name 'NoSuchTable'.", db::DbErrorKind::Database},
        {"23000", "[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint", db::DbErrorKind::Database},
        {"HY000", "no such table: NoSuchTable (1)", db::DbErrorKind::Database},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(db::classifyOdbcFailure(QString::fromLatin1(c.states), QString::fromLatin1(c.text)), c.kind);
    }
}
