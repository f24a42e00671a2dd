#include "staff/StaffWindows.h"

#include "core/WindowRegistry.h"

void RegisterStaffWindows()
{
}
