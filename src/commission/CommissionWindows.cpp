#include "commission/CommissionWindows.h"

#include "core/WindowRegistry.h"

void RegisterCommissionWindows()
{
}
