#include "EngineFixture.h"

#include <QFileInfo>

QString EngineFixture::connectionString() const
{
    if (!throughOdbc())
        return DatabaseFixture::connectionString();
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral(MC_SQLITE_ODBC_DRIVER)))
        << "the SQLite ODBC driver is missing: run scripts/install-deps (package libsqliteodbc)";
    return odbcConnectionStringFor(databaseFile());
}

std::string engineName(const ::testing::TestParamInfo<TestEngine> &info)
{
    return info.param == TestEngine::Odbc ? "Odbc" : "Embedded";
}
