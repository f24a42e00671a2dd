// Stands in for a console in the embedded database's lock test: opens the database file named on
// its command line, answers "ready", then runs the commands it reads from standard input, one a
// line, answering each with "ok" or "error <text>":
//   exec <T-SQL>   runs the statement on the open connection
//   touch <path>   opens the file, reads its first bytes and closes it, as a file dialog that
//                  tells a file's type by its content does
// It ends when its input ends, or when it is killed.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

void answer(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    db::Connection connection;
    if (!connection.open(db::Schema::connectionStringFor(QString::fromLocal8Bit(argv[1])))) {
        answer(QStringLiteral("error ") + connection.lastError());
        return 1;
    }
    answer(QStringLiteral("ready"));
    QTextStream input(stdin);
    QString line;
    while (input.readLineInto(&line)) {
        try {
            if (line.startsWith(QLatin1String("exec "))) {
                connection.execute(line.mid(5));
            } else if (line.startsWith(QLatin1String("touch "))) {
                QFile file(line.mid(6));
                if (file.open(QIODevice::ReadOnly))
                    file.read(64);
            } else {
                answer(QStringLiteral("error unknown command"));
                continue;
            }
            answer(QStringLiteral("ok"));
        } catch (const db::DbError &e) {
            answer(QStringLiteral("error ") + e.message());
        }
    }
    return 0;
}
