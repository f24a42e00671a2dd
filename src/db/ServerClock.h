#pragma once

#include <QDateTime>

namespace db {

// The database server's clock as the embedded engine answers it: getdate(), and through it
// GetServerDateTime(), and the member birthday function read this one clock. It runs with the
// workstation's clock unless a test (or a demo) fixes it at a moment of its choosing.
class ServerClock
{
public:
    static QDateTime now();
    // From now on now() answers `moment`; an invalid moment lets the clock run again.
    static void fix(const QDateTime &moment);
    static void release() { fix(QDateTime()); }
    // The fixed moment, invalid while the clock runs.
    static QDateTime fixedAt();
};

// Fixes the server clock for the lifetime of the scope, then lets it run again.
class FixedServerClock
{
public:
    explicit FixedServerClock(const QDateTime &moment) { ServerClock::fix(moment); }
    ~FixedServerClock() { ServerClock::release(); }
    FixedServerClock(const FixedServerClock &) = delete;
    FixedServerClock &operator=(const FixedServerClock &) = delete;
};

} // namespace db
