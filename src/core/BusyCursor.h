#pragma once

#include "core/MessageBox.h"

// The hourglass for the life of a scope: the default cursor comes back on every way out,
// a thrown error included.
class BusyCursor
{
public:
    BusyCursor() { SetBusyCursor(true); }
    ~BusyCursor() { SetBusyCursor(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
