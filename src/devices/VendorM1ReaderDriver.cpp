#include "devices/VendorM1ReaderDriver.h"

// The libraries use the Windows API calling convention, which only 32-bit x86 distinguishes.
#if defined(Q_OS_WIN) && defined(Q_PROCESSOR_X86_32)
#define M1_API __stdcall
#else
#define M1_API
#endif

namespace {

using OpenFn = qint32(M1_API *)(qint32 port, qint32 baud);
using CardFn = qint16(M1_API *)(qint32 handle, qint32 mode, quint32 *serial);
using HandleFn = qint16(M1_API *)(qint32 handle);
using HandleTimeFn = qint16(M1_API *)(qint32 handle, qint32 msec);
using BeepTimesFn = qint16(M1_API *)(qint32 handle, qint32 msec, qint32 times);

// Calls the bound function, or answers `fallback` when it is not there.
template <typename Fn, typename... Args>
auto callOr(VendorLibrary &library, const char *name, decltype(std::declval<Fn>()(std::declval<Args>()...)) fallback,
            Args... args)
{
    const Fn function = library.function<Fn>(name);
    return function ? function(args...) : fallback;
}

} // namespace

VendorM1ReaderDriver::VendorM1ReaderDriver(const QString &symifFile, const QString &mwrfFile)
    : m_symif(symifFile)
    , m_mwrf(mwrfFile)
{
}

qint32 VendorM1ReaderDriver::open_reader(qint32 port, qint32 baud)
{
    return callOr<OpenFn>(m_symif, "open_reader", 0, port, baud);
}

qint16 VendorM1ReaderDriver::check_card(qint32 handle, qint32 mode, quint32 *serial)
{
    return callOr<CardFn>(m_symif, "check_card", kUnavailable, handle, mode, serial);
}

qint16 VendorM1ReaderDriver::sleep_card(qint32 handle)
{
    return callOr<HandleFn>(m_symif, "sleep_card", kUnavailable, handle);
}

qint16 VendorM1ReaderDriver::mif_reset(qint32 handle, qint32 msec)
{
    return callOr<HandleTimeFn>(m_symif, "mif_reset", kUnavailable, handle, msec);
}

qint16 VendorM1ReaderDriver::cmd_beep(qint32 handle, qint32 msec, qint32 times)
{
    return callOr<BeepTimesFn>(m_symif, "cmd_beep", kUnavailable, handle, msec, times);
}

qint16 VendorM1ReaderDriver::close_reader(qint32 handle)
{
    return callOr<HandleFn>(m_symif, "close_reader", kUnavailable, handle);
}

qint32 VendorM1ReaderDriver::rf_init(qint32 port, qint32 baud)
{
    return callOr<OpenFn>(m_mwrf, "rf_init", 0, port, baud);
}

qint16 VendorM1ReaderDriver::rf_card(qint32 handle, qint32 mode, quint32 *serial)
{
    return callOr<CardFn>(m_mwrf, "rf_card", kUnavailable, handle, mode, serial);
}

qint16 VendorM1ReaderDriver::rf_reset(qint32 handle, qint32 msec)
{
    return callOr<HandleTimeFn>(m_mwrf, "rf_reset", kUnavailable, handle, msec);
}

qint16 VendorM1ReaderDriver::rf_beep(qint32 handle, qint32 msec)
{
    return callOr<HandleTimeFn>(m_mwrf, "rf_beep", kUnavailable, handle, msec);
}

qint16 VendorM1ReaderDriver::rf_exit(qint32 handle)
{
    return callOr<HandleFn>(m_mwrf, "rf_exit", kUnavailable, handle);
}
