#pragma once

#include <QDateTime>

// Sets the workstation's local clock. The real one lives in the platform layer; tests hand
// TSysset a fake so that they never touch the machine's clock.
class WorkstationClock
{
public:
    virtual ~WorkstationClock() = default;
    // Answers whether the clock was set; without the right to set it nothing changes.
    virtual bool setLocalTime(const QDateTime &localTime) = 0;
};
