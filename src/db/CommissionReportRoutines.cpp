#include "db/CommissionReportRoutines.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/ResultSet.h"
#include "db/RoutineStatements.h"
#include "db/SqliteErrors.h"
#include "db/SqlQuote.h"
#include "db/TsqlConvert.h"

#include <QByteArray>
#include <cmath>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace db {

namespace {

void commissionResultError(sqlite3_context *context, const QString &message)
{
    SqliteErrors::raise(context, message);
}

void resultStatementError(sqlite3_context *context, sqlite3 *handle)
{
    SqliteErrors::raiseEngineError(context, handle);
}

std::optional<double> numberOf(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_value_double(value);
}

std::optional<double> columnNumber(sqlite3_stmt *stmt, int column)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(stmt, column);
}

// An Int parameter from a float or numeric argument: cut toward zero; SQL Server refuses a value
// outside the int range.
std::optional<qint64> intParameter(sqlite3_value *value, bool &overflow)
{
    overflow = false;
    const std::optional<double> number = numberOf(value);
    if (!number)
        return std::nullopt;
    const double cut = std::trunc(*number);
    if (cut > std::numeric_limits<int>::max() || cut < std::numeric_limits<int>::min()) {
        overflow = true;
        return std::nullopt;
    }
    return qint64(cut);
}

const char *const ClerksOfBillSql =
    "SELECT MRC_ReserverClerk, MRC_TiChengBiLi FROM MasterReserveClerks WHERE MRC_MT_ID = ?1 ORDER BY rowid";
// The line among the bill's own lines, closed or current.
const char *const DrawOfLineSql = "SELECT F_DingFangXianChouE FROM His_Folio WHERE MT_ID = ?1 AND F_ID = ?2 "
                                  "UNION ALL SELECT F_DingFangXianChouE FROM Folio WHERE MT_ID = ?1 AND F_ID = ?2";

struct ClerkShare
{
    std::optional<QString> name;
    std::optional<double> share;
};

// dbo.DingFangXianChousAll(MT_ID, F_ID). Like the T-SQL body's "@s = @s + …", one NULL part
// makes the whole text NULL.
void reservationDraws(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    sqlite3 *handle = sqlite3_context_db_handle(context);
    sqlite3_stmt *clerks = RoutineStatements::get(handle, ClerksOfBillSql);
    if (!clerks)
        return resultStatementError(context, handle);
    sqlite3_bind_value(clerks, 1, argv[0]);
    QList<ClerkShare> shares;
    int step;
    while ((step = sqlite3_step(clerks)) == SQLITE_ROW) {
        ClerkShare clerk;
        if (sqlite3_column_type(clerks, 0) != SQLITE_NULL)
            clerk.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(clerks, 0)));
        clerk.share = columnNumber(clerks, 1);
        shares << clerk;
    }
    sqlite3_reset(clerks);
    if (step != SQLITE_DONE)
        return resultStatementError(context, handle);
    if (shares.isEmpty())
        return sqlite3_result_null(context);

    sqlite3_stmt *lines = RoutineStatements::get(handle, DrawOfLineSql);
    if (!lines)
        return resultStatementError(context, handle);
    sqlite3_bind_value(lines, 1, argv[0]);
    sqlite3_bind_value(lines, 2, argv[1]);
    QList<std::optional<double>> draws;
    while ((step = sqlite3_step(lines)) == SQLITE_ROW)
        draws << columnNumber(lines, 0);
    sqlite3_reset(lines);
    if (step != SQLITE_DONE)
        return resultStatementError(context, handle);
    if (draws.isEmpty())
        return sqlite3_result_null(context);

    QString text;
    bool isNull = false;
    for (const std::optional<double> &draw : draws) {
        for (const ClerkShare &clerk : shares) {
            if (!clerk.name || !draw || !clerk.share) {
                isNull = true;
                continue;
            }
            // money * float is a float; CONVERT(varchar(10), float) fails on a text too long.
            const QString amount = TsqlConvert::floatText(*draw * *clerk.share / 100);
            if (amount.size() > 10)
                return commissionResultError(context, QStringLiteral("Arithmetic overflow error converting float to data type varchar."));
            text += QLatin1Char(',') + *clerk.name + QLatin1Char(':') + amount;
        }
    }
    if (isNull)
        return sqlite3_result_null(context);
    const QByteArray utf8 = text.left(8000).mid(1).toUtf8();
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

const char *const TierIndexSql = "SELECT TYWD_BFBIndex FROM TC_YeWuDetail WHERE TYWFA_ID = ?1 AND TYWD_MinMoney <= ?2 "
                                 "AND TYWD_MaxMoney > ?2 ORDER BY TYWD_MinMoney DESC, rowid DESC LIMIT 1";

// dbo.DingFangFenJiTiChengGetBiLiIndex(FA_ID, YeJiE)
void tierIndex(sqlite3_context *context, int, sqlite3_value **argv)
{
    bool overflow = false;
    const std::optional<qint64> scheme = intParameter(argv[0], overflow);
    const std::optional<qint64> amount = overflow ? std::nullopt : intParameter(argv[1], overflow);
    if (overflow)
        return commissionResultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    if (!scheme || !amount)
        return sqlite3_result_int(context, 0);
    sqlite3 *handle = sqlite3_context_db_handle(context);
    sqlite3_stmt *stmt = RoutineStatements::get(handle, TierIndexSql);
    if (!stmt)
        return resultStatementError(context, handle);
    sqlite3_bind_int64(stmt, 1, *scheme);
    sqlite3_bind_int64(stmt, 2, *amount);
    const int step = sqlite3_step(stmt);
    const qint64 index = step == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0; // a NULL index reads 0
    sqlite3_reset(stmt);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        return resultStatementError(context, handle);
    sqlite3_result_int64(context, index);
}

// dbo.DingFangFenJiTiChengGetPercent(nPerc1, …, nPerc12, nIndex): the chosen argument as
// numeric(5,2), rounded half away from zero to two decimals.
void percentOfTier(sqlite3_context *context, int, sqlite3_value **argv)
{
    bool overflow = false;
    const std::optional<qint64> index = intParameter(argv[12], overflow);
    if (overflow)
        return commissionResultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    if (!index || *index < 1 || *index > 12)
        return sqlite3_result_double(context, 0);
    const std::optional<double> percent = numberOf(argv[*index - 1]);
    if (!percent)
        return sqlite3_result_null(context);
    const double value = TsqlConvert::roundHalfAway(*percent, 2);
    if (std::fabs(value) >= 1000)
        return commissionResultError(context, QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
    sqlite3_result_double(context, value);
}

QString percentParameters()
{
    QStringList parameters;
    for (int i = 1; i <= 12; ++i)
        parameters << QStringLiteral("@nPerc%1 Numeric(5,2)").arg(i);
    return parameters.join(QLatin1Char(','));
}

QString percentCases()
{
    QString cases;
    for (int i = 1; i <= 12; ++i)
        cases += QStringLiteral(" When %1 then @nPerc%1").arg(i);
    return cases;
}

} // namespace

std::vector<TsqlNativeRoutine> commissionReportRoutines()
{
    return {
        {QStringLiteral("DingFangXianChousAll"), 2, reservationDraws},
        {QStringLiteral("DingFangFenJiTiChengGetBiLiIndex"), 2, tierIndex},
        {QStringLiteral("DingFangFenJiTiChengGetPercent"), 13, percentOfTier},
    };
}

QList<SqlServerFunction> commissionReportFunctions()
{
    return {
        {QStringLiteral("DingFangXianChousAll"),
         QStringLiteral("FUNCTION [dbo].[DingFangXianChousAll](@MT_ID varchar(12), @F_ID numeric(18,0)) RETURNS varchar(8000) AS BEGIN "
                        "DECLARE @s varchar(8000) SET @s='' "
                        "Select @s=@s+','+MRC.MRC_ReserverClerk+':'+convert(varchar(10),F.F_DingFangXianChouE*MRC.MRC_TiChengBiLi/100) "
                        "From MasterReserveClerks MRC INNER JOIN "
                        "(Select MT_ID,F_ID,F_DingFangXianChouE From His_Folio Where MT_ID=@MT_ID And F_ID=@F_ID "
                        "union all Select MT_ID,F_ID,F_DingFangXianChouE From Folio Where MT_ID=@MT_ID And F_ID=@F_ID) F "
                        "ON MRC.MRC_MT_ID=F.MT_ID "
                        "RETURN Case When @s='' then NULL else Substring(@s,2,8000) end END")},
        {QStringLiteral("DingFangFenJiTiChengGetBiLiIndex"),
         QStringLiteral("FUNCTION [dbo].[DingFangFenJiTiChengGetBiLiIndex](@FA_ID Int, @YeJiE Int) RETURNS Int AS BEGIN "
                        "DECLARE @res Int SET @res=0 "
                        "Select @res=TYWD_BFBIndex From TC_YeWuDetail "
                        "Where (TYWFA_ID=@FA_ID) And (@YeJiE>=TYWD_MinMoney) And (@YeJiE<TYWD_MaxMoney) Order By TYWD_MinMoney "
                        "RETURN isnull(@res,0) END")},
        {QStringLiteral("DingFangFenJiTiChengGetPercent"),
         QStringLiteral("FUNCTION [dbo].[DingFangFenJiTiChengGetPercent](%1,@nIndex Int) RETURNS Numeric(5,2) AS BEGIN "
                        "RETURN (Case @nIndex%2 else 0 end) END")
             .arg(percentParameters(), percentCases())},
    };
}

void installCommissionReportFunctions(Connection &connection, const QStringList &names)
{
    if (connection.engine() != Engine::Sqlite) {
        // Also over a definition the database holds already: an older one gives other figures.
        QList<SqlServerFunction> functions;
        for (const SqlServerFunction &function : commissionReportFunctions()) {
            if (names.contains(function.name))
                functions << function;
        }
        SqlServerFunctions::install(connection, functions);
        return;
    }
    QStringList missing;
    for (const QString &name : names) {
        const ResultSet found =
            connection.query(QStringLiteral("Select name From sysobjects Where name=%1 And xtype='FN'").arg(sqlQuote(name)));
        if (found.rowCount() == 0)
            missing << name;
    }
    for (const TsqlNativeRoutine &routine : commissionReportRoutines()) {
        if (missing.contains(routine.name))
            connection.addNativeRoutine(routine);
    }
}

} // namespace db
