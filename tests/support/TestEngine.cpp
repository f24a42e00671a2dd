#include "support/TestEngine.h"

#include "db/Schema.h"

bool testsRunThroughOdbc()
{
    static const bool odbc = qEnvironmentVariable("MC_TEST_ENGINE").compare(QLatin1StringView("odbc"), Qt::CaseInsensitive) == 0;
    return odbc;
}

QString odbcConnectionStringFor(const QString &file)
{
    // Paths of the driver library and of the extension come from the build, so that no
    // driver needs registering in odbcinst.ini.
    return QStringLiteral("Provider=SQLiteODBC;Data Source=\"%1\";Driver=\"%2\";Extension=\"%3\"")
        .arg(file, QStringLiteral(MC_SQLITE_ODBC_DRIVER), QStringLiteral(MC_TSQL_SQLITE_EXTENSION));
}

QString testConnectionStringFor(const QString &file, const QString &language)
{
    return testsRunThroughOdbc() ? odbcConnectionStringFor(file) : db::Schema::connectionStringFor(file, language);
}
