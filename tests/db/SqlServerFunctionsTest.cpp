#include "db/Connection.h"
#include "db/SqlServerFunctions.h"
#include "support/RecordingServer.h"

#include <gtest/gtest.h>

namespace {

const QList<db::SqlServerFunction> TwoFunctions{
    {QStringLiteral("GetA"), QStringLiteral("FUNCTION [dbo].[GetA]() RETURNS INT AS BEGIN RETURN 1 END")},
    {QStringLiteral("GetB"), QStringLiteral("FUNCTION [dbo].[GetB]() RETURNS INT AS BEGIN RETURN 'it''s' END")},
};

TEST(SqlServerFunctionsTest, CreateOrAlterFromSqlServer2016Sp1On)
{
    struct Case
    {
        const char *version;
        bool knows;
    };
    for (const Case &c : {Case{"13.0.4001.0", true}, Case{"13.0.4000.9", false}, Case{"13.0.1601.5", false},
                          Case{"14.0.1000.169", true}, Case{"12.0.6024.0", false}, Case{"", false}})
        EXPECT_EQ(db::SqlServerFunctions::knowsCreateOrAlter(QString::fromLatin1(c.version)), c.knows) << c.version;
}

TEST(SqlServerFunctionsTest, InstallsEachFunctionInOrderAndNeverDrops)
{
    for (const char *version : {"15.0.2000.5", "11.0.3000.0"}) {
        QStringList sent;
        db::Connection server;
        server.openSession(std::make_unique<RecordingServer>(sent, QString::fromLatin1(version), 0), db::Engine::SqlServer);
        db::SqlServerFunctions::install(server, TwoFunctions);
        ASSERT_EQ(sent.size(), 3) << version;
        EXPECT_TRUE(sent[0].contains(QLatin1StringView("SERVERPROPERTY('ProductVersion')")));
        for (const QString &statement : sent)
            EXPECT_FALSE(statement.contains(QLatin1StringView("DROP"), Qt::CaseInsensitive)) << statement.toStdString();
        if (QLatin1StringView(version).startsWith(QLatin1StringView("15"))) {
            EXPECT_EQ(sent[1], QStringLiteral("CREATE OR ALTER ") + TwoFunctions[0].definition);
        } else {
            // The older server creates a missing function only; the body's quotes are doubled
            // inside EXEC's literal.
            EXPECT_EQ(sent[1], QStringLiteral("IF OBJECT_ID('dbo.GetA', 'FN') IS NULL EXEC('CREATE FUNCTION [dbo].[GetA]() "
                                              "RETURNS INT AS BEGIN RETURN 1 END')"));
            EXPECT_TRUE(sent[2].contains(QLatin1StringView("RETURN ''it''''s'' END')")));
        }
    }
}

TEST(SqlServerFunctionsTest, AFailedFunctionStopsTheRest)
{
    QStringList sent;
    db::Connection server;
    server.openSession(std::make_unique<RecordingServer>(sent, QStringLiteral("15.0.2000.5"), 2), db::Engine::SqlServer);
    EXPECT_THROW(db::SqlServerFunctions::install(server, TwoFunctions), db::DbError);
    EXPECT_EQ(sent.size(), 2);
}

} // namespace
