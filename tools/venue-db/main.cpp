// venue-db: creates an embedded venue database from the schema and fills it with data scripts.
//   venue-db <database file> [script.sql ...]
// The file is created anew; each script is T-SQL and runs statement by statement through the
// same adapter the console uses, so demo data is written once for both engines.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

// Splits a script at ";" that end a line outside string literals.
QStringList splitScript(const QString &script)
{
    QStringList statements;
    QString current;
    bool inString = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (!inString && c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        if (c == u'\'')
            inString = !inString;
        if (c == u';' && !inString) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: venue-db <database file> [script.sql ...]\n");
        return 2;
    }
    QString error;
    if (!db::Schema::createDatabaseFile(args.first(), &error)) {
        std::fprintf(stderr, "cannot create %s: %s\n", qPrintable(args.first()), qPrintable(error));
        return 1;
    }
    db::Connection connection;
    if (!connection.open(db::Schema::connectionStringFor(args.first()))) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(args.first()), qPrintable(connection.lastError()));
        return 1;
    }
    for (const QString &scriptName : args.mid(1)) {
        QFile file(scriptName);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(scriptName));
            return 1;
        }
        connection.beginTransaction();
        for (const QString &statement : splitScript(QString::fromUtf8(file.readAll()))) {
            try {
                connection.execute(statement);
            } catch (const db::DbError &e) {
                std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(scriptName), qPrintable(e.message()), qPrintable(statement));
                connection.rollback();
                return 1;
            }
        }
        connection.commit();
    }
    std::printf("created %s\n", qPrintable(args.first()));
    return 0;
}
