#include "devices/RecordingM1ReaderDriver.h"

void RecordingM1ReaderDriver::record(const char *name, std::initializer_list<qint64> args)
{
    QStringList texts;
    for (const qint64 arg : args)
        texts << QString::number(arg);
    const QString call = QStringLiteral("%1(%2)").arg(QLatin1String(name), texts.join(QLatin1Char(',')));
    calls << call;
    if (m_journal)
        *m_journal << call;
}

int RecordingM1ReaderDriver::count(const QString &name) const
{
    const QString prefix = name + QLatin1Char('(');
    int n = 0;
    for (const QString &call : calls) {
        if (call.startsWith(prefix))
            ++n;
    }
    return n;
}

qint32 RecordingM1ReaderDriver::nextHandle()
{
    return openResults.isEmpty() ? handle : openResults.takeFirst();
}

qint16 RecordingM1ReaderDriver::nextBeep()
{
    return beepResults.isEmpty() ? qint16(0) : beepResults.takeFirst();
}

qint16 RecordingM1ReaderDriver::readCard(quint32 *serial)
{
    if (!card)
        return noCardStatus;
    *serial = *card;
    return 0;
}

qint32 RecordingM1ReaderDriver::open_reader(qint32 port, qint32 baud)
{
    record("open_reader", {port, baud});
    return nextHandle();
}

qint16 RecordingM1ReaderDriver::check_card(qint32 h, qint32 mode, quint32 *serial)
{
    record("check_card", {h, mode});
    return readCard(serial);
}

qint16 RecordingM1ReaderDriver::sleep_card(qint32 h)
{
    record("sleep_card", {h});
    return 0;
}

qint16 RecordingM1ReaderDriver::mif_reset(qint32 h, qint32 msec)
{
    record("mif_reset", {h, msec});
    return 0;
}

qint16 RecordingM1ReaderDriver::cmd_beep(qint32 h, qint32 msec, qint32 times)
{
    record("cmd_beep", {h, msec, times});
    return nextBeep();
}

qint16 RecordingM1ReaderDriver::close_reader(qint32 h)
{
    record("close_reader", {h});
    return 0;
}

qint32 RecordingM1ReaderDriver::rf_init(qint32 port, qint32 baud)
{
    record("rf_init", {port, baud});
    return nextHandle();
}

qint16 RecordingM1ReaderDriver::rf_card(qint32 h, qint32 mode, quint32 *serial)
{
    record("rf_card", {h, mode});
    return readCard(serial);
}

qint16 RecordingM1ReaderDriver::rf_reset(qint32 h, qint32 msec)
{
    record("rf_reset", {h, msec});
    return 0;
}

qint16 RecordingM1ReaderDriver::rf_beep(qint32 h, qint32 msec)
{
    record("rf_beep", {h, msec});
    return nextBeep();
}

qint16 RecordingM1ReaderDriver::rf_exit(qint32 h)
{
    record("rf_exit", {h});
    return 0;
}
