// venue-recordings: writes the recordings of the call log of an embedded venue database (filled
// by venue-history) where the settings file's [CallLog] RecordingPathMap maps the caller-ID
// station's paths, so that the demo's call log has recordings to play.
//   venue-recordings <database file> <sysconf.ini>
#include "CallLogDemo.h"

#include "core/StartupSettings.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "platform/RecordingPathMap.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: venue-recordings <database file> <sysconf.ini>\n");
        return 2;
    }
    db::Connection connection;
    if (!connection.open(db::Schema::connectionStringFor(args.at(0)))) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(args.at(0)), qPrintable(connection.lastError()));
        return 1;
    }
    const StartupSettings settings = StartupSettings::readFile(args.at(1));
    // Relative folders are the program's, which is where the settings file lies.
    const RecordingPathMap paths = RecordingPathMap::parse(settings.recordingPathMap, QFileInfo(args.at(1)).absolutePath());
    try {
        const db::ResultSet date = connection.query(QStringLiteral("Select SP_Value From Ok_SysPara Where SP_Name=N'系统日期'"));
        const QDate businessDate =
            date.rowCount() > 0 ? QDate::fromString(date.at(0, 0).toString().left(10), QStringLiteral("yyyy-MM-dd")) : QDate::currentDate();
        const int written = WriteCallLogRecordings(connection, paths, businessDate);
        if (written < 0) {
            std::fprintf(stderr, "cannot write the recordings\n");
            return 1;
        }
        std::printf("wrote %d call recordings\n", written);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
