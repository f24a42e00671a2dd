#pragma once

#include "devices/M1ReaderDriver.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QTimer;
class SerialCardReader;
class TSysset;

// The reader settings: kind 0 the serial swipe reader, 1 the M1 reader, any other value no
// reader; the port setting (a serial port number such as "3"); the M1 reader model.
struct CardReaderSettings
{
    int kind = -1;
    QString port;
    int model = 0;

    static CardReaderSettings of(const TSysset &sysset);
};

// What opening left: no reader configured, a working reader, or one that failed to open.
enum class CardReaderState { None, Working, Failed };

// The workstation's one card reader as the main window owns it: opened once when the window is
// created, closed when it is destroyed. Every card number read goes to the dispatch handler:
// the digits of each swipe without a beep, the trimmed number of each M1 poll (every 500 ms)
// with a beep. A failure that the handler raises is shown as the application shows an error
// that ended an action, and reading goes on.
class CardReaderHost : public QObject
{
    Q_OBJECT

public:
    using DispatchHandler = std::function<void(const QString &cardNo, bool beep)>;

    static constexpr int kPollIntervalMs = 500;

    explicit CardReaderHost(QObject *parent = nullptr);
    ~CardReaderHost() override;

    void setDispatchHandler(DispatchHandler handler) { m_dispatch = std::move(handler); }

    // Opens the reader the settings name. A port setting that is not a number opens no M1
    // reader and counts as failed. A reader that failed is not retried.
    CardReaderState Open(const CardReaderSettings &settings);
    // Closes the serial port or the M1 reader; nothing when none is open.
    void Close();
    // Sounds the M1 reader's beep; the swipe reader has none.
    void Beep();

    CardReaderState state() const { return m_state; }
    const CardReaderSettings &settings() const { return m_settings; }

    // The serial port component and the M1 poll timer.
    SerialCardReader *Comm1 = nullptr;
    QTimer *tmReadM1Card = nullptr;
    // The open M1 reader; above 0 while open.
    qint32 CardReaderHandle = 0;
    M1ReaderDriver *m1Driver() const { return m_driver.get(); }

    // One burst from the swipe reader: its digits are dispatched without a beep.
    void Comm1ReceiveData(const QByteArray &buffer);
    // One poll of the M1 reader: the number read, trimmed, is dispatched with a beep.
    void tmReadM1CardTimer();

private:
    void dispatch(const QString &cardNo, bool beep);

    CardReaderSettings m_settings;
    CardReaderState m_state = CardReaderState::None;
    std::unique_ptr<M1ReaderDriver> m_driver;
    DispatchHandler m_dispatch;
};
