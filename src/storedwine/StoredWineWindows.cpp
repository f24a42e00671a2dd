#include "storedwine/StoredWineWindows.h"

#include "core/WindowRegistry.h"

void RegisterStoredWineWindows()
{
}
