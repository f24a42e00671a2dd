#pragma once

#include "devices/M1ReaderDriver.h"

#include <QList>
#include <QStringList>

#include <optional>

// A stand-in for the M1 reader hardware: records every library call as text, such as
// "open_reader(2,57600)" or "check_card(5,0)", and answers from the settings below.
class RecordingM1ReaderDriver : public M1ReaderDriver
{
public:
    // `journal`, when given, receives every call as well and outlives the driver, for a test
    // that reads the calls after the driver's owner is gone.
    explicit RecordingM1ReaderDriver(QStringList *journal = nullptr)
        : m_journal(journal)
    {
    }

    QStringList calls;

    // Handles that open_reader and rf_init answer, one per call; `handle` once they are used up.
    QList<qint32> openResults;
    qint32 handle = 5;
    // Statuses that cmd_beep and rf_beep answer, one per call; 0 once they are used up.
    QList<qint16> beepResults;
    // The card on the reader; without one a card read answers `noCardStatus`.
    std::optional<quint32> card;
    qint16 noCardStatus = 1;

    qint32 open_reader(qint32 port, qint32 baud) override;
    qint16 check_card(qint32 handle, qint32 mode, quint32 *serial) override;
    qint16 sleep_card(qint32 handle) override;
    qint16 mif_reset(qint32 handle, qint32 msec) override;
    qint16 cmd_beep(qint32 handle, qint32 msec, qint32 times) override;
    qint16 close_reader(qint32 handle) override;

    qint32 rf_init(qint32 port, qint32 baud) override;
    qint16 rf_card(qint32 handle, qint32 mode, quint32 *serial) override;
    qint16 rf_reset(qint32 handle, qint32 msec) override;
    qint16 rf_beep(qint32 handle, qint32 msec) override;
    qint16 rf_exit(qint32 handle) override;

    // How many recorded calls start with `name` followed by "(".
    int count(const QString &name) const;

private:
    QStringList *m_journal = nullptr;

    void record(const char *name, std::initializer_list<qint64> args);
    qint32 nextHandle();
    qint16 nextBeep();
    qint16 readCard(quint32 *serial);
};
