/* A stand-in M1 reader library for tests of binding by name: exports the calls of both
   reader libraries. Opening answers port * 1000 + baud / 100 (above 0), a card read answers
   success with a fixed serial per library, and each call leaves its text in fake_last_call. */
#include <stdint.h>
#include <stdio.h>

#if defined(_WIN32)
#define FAKE_EXPORT __declspec(dllexport)
#else
#define FAKE_EXPORT __attribute__((visibility("default")))
#endif

static char lastCall[64];

FAKE_EXPORT const char *fake_last_call(void) { return lastCall; }

FAKE_EXPORT int32_t open_reader(int32_t port, int32_t baud)
{
    snprintf(lastCall, sizeof lastCall, "open_reader(%d,%d)", (int)port, (int)baud);
    return port * 1000 + baud / 100;
}

FAKE_EXPORT int16_t check_card(int32_t handle, int32_t mode, uint32_t *serial)
{
    snprintf(lastCall, sizeof lastCall, "check_card(%d,%d)", (int)handle, (int)mode);
    *serial = 0xFFFFFFFFu;
    return 0;
}

FAKE_EXPORT int16_t sleep_card(int32_t handle)
{
    snprintf(lastCall, sizeof lastCall, "sleep_card(%d)", (int)handle);
    return 0;
}

FAKE_EXPORT int16_t mif_reset(int32_t handle, int32_t msec)
{
    snprintf(lastCall, sizeof lastCall, "mif_reset(%d,%d)", (int)handle, (int)msec);
    return 0;
}

FAKE_EXPORT int16_t cmd_beep(int32_t handle, int32_t msec, int32_t times)
{
    snprintf(lastCall, sizeof lastCall, "cmd_beep(%d,%d,%d)", (int)handle, (int)msec, (int)times);
    return 0;
}

FAKE_EXPORT int16_t close_reader(int32_t handle)
{
    snprintf(lastCall, sizeof lastCall, "close_reader(%d)", (int)handle);
    return 0;
}

FAKE_EXPORT int32_t rf_init(int32_t port, int32_t baud)
{
    snprintf(lastCall, sizeof lastCall, "rf_init(%d,%d)", (int)port, (int)baud);
    return port * 1000 + baud / 100;
}

FAKE_EXPORT int16_t rf_card(int32_t handle, int32_t mode, uint32_t *serial)
{
    snprintf(lastCall, sizeof lastCall, "rf_card(%d,%d)", (int)handle, (int)mode);
    *serial = 123456789u;
    return 0;
}

FAKE_EXPORT int16_t rf_reset(int32_t handle, int32_t msec)
{
    snprintf(lastCall, sizeof lastCall, "rf_reset(%d,%d)", (int)handle, (int)msec);
    return 0;
}

FAKE_EXPORT int16_t rf_beep(int32_t handle, int32_t msec)
{
    snprintf(lastCall, sizeof lastCall, "rf_beep(%d,%d)", (int)handle, (int)msec);
    return 0;
}

FAKE_EXPORT int16_t rf_exit(int32_t handle)
{
    snprintf(lastCall, sizeof lastCall, "rf_exit(%d)", (int)handle);
    return 0;
}
