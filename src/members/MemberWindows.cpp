#include "members/MemberWindows.h"

#include "core/WindowRegistry.h"
#include "members/frmQueryVip.h"
#include "members/frmQueryVipTotal.h"
#include "members/frmQueryVipWillLost.h"

void RegisterMemberWindows()
{
    // The member query, the lost-member query and the totals by card type.
    WindowRegistry::registerClass<TfrmQueryVip>(QStringLiteral("TfrmQueryVip"));
    WindowRegistry::registerClass<TfrmQueryVipWillLost>(QStringLiteral("TfrmQueryVipWillLost"));
    WindowRegistry::registerClass<TfrmQueryVipTotal>(QStringLiteral("TfrmQueryVipTotal"));
}
