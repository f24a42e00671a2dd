#include "db/SqlServerFunctions.h"

#include "db/Connection.h"
#include "db/SqlQuote.h"

namespace db {

QStringList SqlServerFunctions::statements(const QList<SqlServerFunction> &functions, bool createOrAlter)
{
    QStringList result;
    for (const SqlServerFunction &function : functions) {
        if (createOrAlter)
            result << QStringLiteral("CREATE OR ALTER ") + function.definition;
        else // CREATE FUNCTION must open its batch, hence EXEC
            result << QStringLiteral("IF OBJECT_ID(%1, 'FN') IS NULL EXEC(%2)")
                          .arg(sqlQuote(QStringLiteral("dbo.") + function.name), sqlQuote(QStringLiteral("CREATE ") + function.definition));
    }
    return result;
}

bool SqlServerFunctions::knowsCreateOrAlter(const QString &productVersion)
{
    const QStringList parts = productVersion.split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int build = parts.value(2).toInt();
    return major > 13 || (major == 13 && build >= 4001);
}

void SqlServerFunctions::install(Connection &connection, const QList<SqlServerFunction> &functions)
{
    const ResultSet version =
        connection.query(QStringLiteral("Select CAST(SERVERPROPERTY('ProductVersion') AS varchar(30)) ProductVersion"));
    const bool createOrAlter = version.rowCount() > 0 && knowsCreateOrAlter(version.at(0, 0).toString());
    for (const QString &statement : statements(functions, createOrAlter))
        connection.execute(statement);
}

} // namespace db
