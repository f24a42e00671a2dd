#include "clients/ClientWindows.h"

#include "core/WindowRegistry.h"

void RegisterClientWindows()
{
}
