#include "CallLogDemo.h"

#include "db/Connection.h"
#include "db/SqlQuote.h"
#include "platform/RecordingPathMap.h"
#include "platform/ToneWave.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

namespace {

QString dateText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Gives up to `count` bills of `table` matching `where` (in key order) the numbers in turn.
int numberBills(db::Connection &connection, const QString &table, const QString &where, const QStringList &numbers, int count)
{
    const db::ResultSet bills =
        connection.query(QStringLiteral("Select Top %1 MT_ID From %2 Where %3 Order By MT_ID").arg(count).arg(table, where));
    for (int i = 0; i < bills.rowCount(); ++i)
        connection.execute(QStringLiteral("Update %1 Set MT_MobileNo=%2 Where MT_ID=%3")
                               .arg(table, db::sqlQuote(numbers.at(i % numbers.size())), db::sqlQuote(bills.at(i, 0).toString())));
    return bills.rowCount();
}

} // namespace

CallLogDemoCounts AddCallLogDemo(db::Connection &connection, const QDate &businessDate, quint32 seed)
{
    QRandomGenerator random(seed);
    auto number = [&random](const char *prefix) {
        return QLatin1String(prefix) + QStringLiteral("%1").arg(random.bounded(100000000), 8, 10, QLatin1Char('0'));
    };
    QStringList regulars, openGuests;
    for (int i = 0; i < 6; ++i)
        regulars << number("139");
    for (int i = 0; i < 4; ++i)
        openGuests << number("135");

    CallLogDemoCounts counts;
    counts.billsNumbered += numberBills(connection, QStringLiteral("His_Master"),
                                        QStringLiteral("(MT_ReserveFlag=1) And (IsNull(MT_MobileNo,'')='')"), regulars, 18);
    counts.billsNumbered += numberBills(connection, QStringLiteral("Master"),
                                        QStringLiteral("(MT_State In ('I','S','R')) And (IsNull(MT_MobileNo,'')='')"), openGuests, 4);

    // Who calls: today the open bills' guests, yesterday fewer of them; regulars, unknown and
    // withheld numbers on both days. (The fixed demo bills all carry one number, whose call
    // would list every one of them.)
    for (const QDate &day : {businessDate.addDays(-1), businessDate}) {
        const bool today = day == businessDate;
        QStringList callers = {regulars.at(0), regulars.at(1), regulars.at(2), regulars.at(3), number("137"), QString(), QString()};
        callers << (today ? openGuests : openGuests.mid(0, 2));
        QTime at(12, 30);
        for (int i = 0; i < callers.size(); ++i) {
            at = at.addSecs(20 * 60 + int(random.bounded(40 * 60)));
            const QDateTime begin(day, at);
            const QDateTime end = begin.addSecs(15 + int(random.bounded(280)));
            const bool outgoing = !callers.at(i).isEmpty() && random.bounded(4) == 0;
            const bool recorded = random.bounded(6) != 0;
            QString recording;
            if (recorded) {
                const QString station = i % 3 == 2 ? QStringLiteral("\\\\CALLPC\\rec") : QStringLiteral("D:\\Record");
                recording = QStringLiteral("%1\\%2\\%3_%4.wav")
                                .arg(station, day.toString(QStringLiteral("yyyyMMdd")), begin.toString(QStringLiteral("hhmmss")),
                                     callers.at(i).isEmpty() ? QStringLiteral("unknown") : callers.at(i));
                ++counts.recorded;
            }
            connection.execute(QStringLiteral("Insert Into CallInPhoneList (CIPL_TheDate, CIPL_PhoneNo, CIPL_InOrOut, CIPL_BeginDateTime, "
                                              "CIPL_EndDateTime, CIPL_RecordFileName) Values (%1, %2, N%3, %4, %5, %6)")
                                   .arg(db::sqlQuote(dateText(day)), db::sqlQuote(callers.at(i)),
                                        db::sqlQuote(outgoing ? QStringLiteral("呼出") : QStringLiteral("呼入")),
                                        db::sqlQuote(begin.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                                        db::sqlQuote(end.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))), db::sqlQuote(recording)));
            ++counts.calls;
        }
    }
    return counts;
}

int WriteCallLogRecordings(db::Connection &connection, const RecordingPathMap &paths, const QDate &businessDate)
{
    const db::ResultSet calls = connection.query(QStringLiteral(
        "Select CIPL_TheDate, CIPL_RecordFileName, DateDiff(second, CIPL_BeginDateTime, CIPL_EndDateTime) From CallInPhoneList "
        "Where IsNull(CIPL_RecordFileName,'')<>'' Order By CIPL_BeginDateTime"));
    const QString yesterday = dateText(businessDate.addDays(-1));
    int written = 0, recordedYesterday = 0;
    for (int i = 0; i < calls.rowCount(); ++i) {
        if (calls.at(i, 0).toString().left(10) == yesterday && ++recordedYesterday == 2)
            continue; // moved away: the call log says the recording was deleted
        const QString file = paths.mapped(calls.at(i, 1).toString());
        if (!QDir().mkpath(QFileInfo(file).path()))
            return -1;
        const double seconds = qBound(2, calls.at(i, 2).toInt(), 6);
        if (!writeToneWave(file, i % 2 ? WaveEncoding::ALaw : WaveEncoding::Pcm16, seconds, 330 + 55 * (i % 6)))
            return -1;
        ++written;
    }
    return written;
}
