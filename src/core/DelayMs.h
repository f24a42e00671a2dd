#pragma once

// Waits `milliseconds` while the main thread's events (timers, datagrams, input) go on being
// processed; pending events are processed at least once, even for 0.
void DelayMs(int milliseconds);
