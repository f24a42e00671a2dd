#pragma once

#include "core/WorkstationClock.h"

// Sets the machine's clock with clock_settime. Without the right to (an ordinary user) it
// changes nothing; a difference under one second is left alone, as there is nothing to correct.
class SystemClock : public WorkstationClock
{
public:
    bool setLocalTime(const QDateTime &localTime) override;
};
