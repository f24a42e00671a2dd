// venue-sql: runs T-SQL against an embedded venue database through the console's own
// connection and adapter, and prints each result set as CSV.
//   venue-sql [--explain] <database file> [statement ...]
//   venue-sql [--explain] <database file> --file <script.sql>
//   venue-sql [--explain] <database file>            (the script from standard input)
// Each statement argument is one batch; a script splits into batches at GO lines. --explain
// prints the statements the adapter makes of each batch instead of running them.
// The console's own functions (the member query's, the commission reports') are there as in the
// console. Exit codes: 0 done, 1 database error, 2 usage or unreadable script, 3 general failure,
// 4 other error. Errors go to standard error as "<class>: <text>".
#include "CsvWriter.h"
#include "SqlBatches.h"

#include "db/CommissionReportRoutines.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/MemberQueryRoutines.h"
#include "db/OrderCommissionRoutines.h"
#include "db/Schema.h"
#include "db/TsqlAdapter.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

enum ExitCode { Done = 0, DatabaseError = 1, UsageError = 2, GeneralFailure = 3, OtherError = 4 };

void write(std::FILE *stream, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
}

int report(const db::DbError &error)
{
    switch (error.kind()) {
    case db::DbErrorKind::GeneralFailure:
        write(stderr, QStringLiteral("general failure: %1\n").arg(error.message()));
        return GeneralFailure;
    case db::DbErrorKind::Database:
        write(stderr, QStringLiteral("database: %1\n").arg(error.message()));
        return DatabaseError;
    case db::DbErrorKind::Other:
        break;
    }
    write(stderr, QStringLiteral("other: %1\n").arg(error.message()));
    return OtherError;
}

int usage()
{
    write(stderr, QStringLiteral("usage: venue-sql [--explain] <database file> [statement ... | --file <script.sql>]\n"
                                 "       without statements or --file the script is read from standard input\n"));
    return UsageError;
}

// The adapted form of one batch, a statement per line, its IF shown as a comment.
QString explained(db::Connection &connection, const QString &batch)
{
    QString out;
    for (const db::AdaptedStatement &statement : connection.adapt(batch)) {
        if (!statement.guardSql.isEmpty() || statement.sharesGuard) {
            out += QStringLiteral("-- IF %1EXISTS (%2)\n")
                       .arg(statement.guardNegated ? QStringLiteral("NOT ") : QString(),
                            statement.sharesGuard ? QStringLiteral("the same condition") : statement.guardSql);
        }
        if (!statement.refusal.isEmpty())
            out += QStringLiteral("-- refused when it runs: %1\n").arg(statement.refusal);
        else
            out += statement.sql + QStringLiteral(";\n");
    }
    return out;
}

// The functions the console puts in on first use, so that the statements its windows send run
// here as they do there.
void addConsoleRoutines(db::Connection &connection)
{
    for (const auto &routines : {db::memberQueryRoutines(), db::orderCommissionRoutines(), db::commissionReportRoutines()}) {
        for (const db::TsqlNativeRoutine &routine : routines)
            connection.addNativeRoutine(routine);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool explain = args.removeAll(QStringLiteral("--explain")) > 0;
    if (args.isEmpty() || args.first().startsWith(QLatin1StringView("--")))
        return usage();
    const QString databaseFile = args.takeFirst();

    QStringList batches;
    if (!args.isEmpty() && args.first() == QLatin1StringView("--file")) {
        if (args.size() != 2)
            return usage();
        QFile script(args[1]);
        if (!script.open(QIODevice::ReadOnly)) {
            write(stderr, QStringLiteral("cannot read %1\n").arg(args[1]));
            return UsageError;
        }
        batches = SqlBatches::split(QString::fromUtf8(script.readAll()));
    } else if (!args.isEmpty()) {
        batches = args;
    } else {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return usage();
        batches = SqlBatches::split(QString::fromUtf8(input.readAll()));
    }

    try {
        // The file is opened for --explain too: the adapter rewrites by its declared column types.
        db::Connection connection;
        if (!connection.open(db::Schema::connectionStringFor(databaseFile)))
            return report(db::DbError(db::DbErrorKind::GeneralFailure, connection.lastError()));
        addConsoleRoutines(connection);
        if (explain) {
            for (const QString &batch : batches)
                write(stdout, explained(connection, batch));
            return Done;
        }
        bool first = true;
        for (const QString &batch : batches) {
            const db::ResultSet result = connection.query(batch);
            if (!result.hasColumns)
                continue;
            if (!first)
                write(stdout, QStringLiteral("\r\n"));
            write(stdout, CsvWriter::toCsv(result));
            first = false;
        }
    } catch (const db::DbError &error) {
        return report(error);
    }
    return Done;
}
