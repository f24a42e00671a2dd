#include "platform/SystemClock.h"

#include <ctime>

bool SystemClock::setLocalTime(const QDateTime &localTime)
{
    if (!localTime.isValid())
        return false;
    const qint64 targetMs = localTime.toMSecsSinceEpoch();
    if (qAbs(targetMs - QDateTime::currentMSecsSinceEpoch()) < 1000)
        return true;
    timespec ts{};
    ts.tv_sec = time_t(targetMs / 1000);
    ts.tv_nsec = long(targetMs % 1000) * 1000000L;
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}
