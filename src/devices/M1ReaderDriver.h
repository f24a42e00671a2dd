#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// The calls of the two M1 card-reader libraries, by the names they export: "symif.dll" serves
// reader models 0 and 2, "mwrf32.dll" model 1. The port is the serial port index (0 for the
// first port) as a 16-bit value in a 32-bit argument; baud rates and times are 32-bit numbers.
// Opening answers the reader's handle, above 0 when open; the card reads and beeps answer a
// status, 0 on success, and a card read writes the card's serial through `serial`.
class M1ReaderDriver
{
public:
    virtual ~M1ReaderDriver() = default;

    // symif.dll
    virtual qint32 open_reader(qint32 port, qint32 baud) = 0;
    virtual qint16 check_card(qint32 handle, qint32 mode, quint32 *serial) = 0;
    virtual qint16 sleep_card(qint32 handle) = 0;
    virtual qint16 mif_reset(qint32 handle, qint32 msec) = 0;
    virtual qint16 cmd_beep(qint32 handle, qint32 msec, qint32 times) = 0;
    virtual qint16 close_reader(qint32 handle) = 0;

    // mwrf32.dll
    virtual qint32 rf_init(qint32 port, qint32 baud) = 0;
    virtual qint16 rf_card(qint32 handle, qint32 mode, quint32 *serial) = 0;
    virtual qint16 rf_reset(qint32 handle, qint32 msec) = 0;
    virtual qint16 rf_beep(qint32 handle, qint32 msec) = 0;
    virtual qint16 rf_exit(qint32 handle) = 0;
};

using M1ReaderDriverFactory = std::function<std::unique_ptr<M1ReaderDriver>()>;

// The driver the main window opens its M1 reader with: the vendor libraries, or what a
// M1ReaderDriverScope installed.
std::unique_ptr<M1ReaderDriver> CreateM1ReaderDriver();

// Makes CreateM1ReaderDriver use `factory` while it lives (restoring the previous one after);
// tests put a recording driver in place of the hardware this way.
class M1ReaderDriverScope
{
public:
    explicit M1ReaderDriverScope(M1ReaderDriverFactory factory);
    ~M1ReaderDriverScope();
    M1ReaderDriverScope(const M1ReaderDriverScope &) = delete;
    M1ReaderDriverScope &operator=(const M1ReaderDriverScope &) = delete;

private:
    M1ReaderDriverFactory m_previous;
};
