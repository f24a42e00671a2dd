#include "clients/ClientWindows.h"

#include "core/WindowRegistry.h"

// The call log and the playing of its recordings.
#include "clients/QueryCallPhoneListfrm.h"

void RegisterClientWindows()
{
    // The call log ("咨客话务").
    WindowRegistry::registerClass<TfrmCallPhoneList>(QStringLiteral("TfrmCallPhoneList"));
}
