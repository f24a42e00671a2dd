#include "devices/M1CardReader.h"

#include "devices/CardNumberText.h"

namespace {

constexpr qint32 kAfterReadResetMs = 10;
constexpr qint32 kBeepMs = 30;
constexpr qint32 kPresenceBeepMs = 10;

// The libraries take the port index as a 16-bit signed value in a 32-bit argument.
qint32 portArgument(int port)
{
    return qint32(qint16(port));
}

bool usesSymif(int model)
{
    return model == 0 || model == 2;
}

} // namespace

bool OpenCardReader(M1ReaderDriver &driver, int model, int port, qint32 &handle)
{
    const qint32 portIndex = portArgument(port);
    switch (model) {
    case 0:
        handle = driver.open_reader(portIndex, 57600);
        break;
    case 1:
        handle = driver.rf_init(portIndex, 115200);
        break;
    case 2:
        handle = driver.open_reader(portIndex, 19200);
        if (driver.cmd_beep(handle, kPresenceBeepMs, 1) != 0)
            handle = driver.open_reader(portIndex, 57600);
        break;
    default:
        return false;
    }
    return handle > 0;
}

void ReadCardNo(M1ReaderDriver &driver, int model, qint32 handle, QString &cardNo)
{
    cardNo.clear();
    quint32 serial = 0;
    if (usesSymif(model)) {
        if (driver.check_card(handle, 0, &serial) == 0)
            cardNo = M1CardNumberText(serial);
        driver.sleep_card(handle);
        driver.mif_reset(handle, kAfterReadResetMs);
    } else if (model == 1) {
        if (driver.rf_card(handle, 0, &serial) == 0)
            cardNo = M1CardNumberText(serial);
        driver.rf_reset(handle, kAfterReadResetMs);
    }
}

void CloseCardReader(M1ReaderDriver &driver, int model, qint32 handle)
{
    if (handle <= 0)
        return;
    if (usesSymif(model))
        driver.close_reader(handle);
    else if (model == 1)
        driver.rf_exit(handle);
}

void BeepCardReader(M1ReaderDriver &driver, int model, qint32 handle)
{
    if (usesSymif(model))
        driver.cmd_beep(handle, kBeepMs, 1);
    else if (model == 1)
        driver.rf_beep(handle, kBeepMs);
}
