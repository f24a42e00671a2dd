#include "members/MemberWindows.h"

#include "core/WindowRegistry.h"

void RegisterMemberWindows()
{
}
