#pragma once

#include "devices/M1ReaderDriver.h"
#include "devices/VendorLibrary.h"

// The M1 reader through the vendor libraries "symif" and "mwrf32", bound by function name when
// a reader is first opened. Where a library (or one of its functions) is missing, opening
// answers no handle and the other calls answer a failed status, so the reader reports that it
// cannot open.
class VendorM1ReaderDriver : public M1ReaderDriver
{
public:
    // Status answered by a call whose function could not be bound.
    static constexpr qint16 kUnavailable = -1;

    explicit VendorM1ReaderDriver(const QString &symifFile = QStringLiteral("symif"),
                                  const QString &mwrfFile = QStringLiteral("mwrf32"));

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

    VendorLibrary &symif() { return m_symif; }
    VendorLibrary &mwrf() { return m_mwrf; }

private:
    VendorLibrary m_symif;
    VendorLibrary m_mwrf;
};
