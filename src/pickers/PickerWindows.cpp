#include "pickers/PickerWindows.h"

#include "pickers/frmSelectFood.h"
#include "pickers/frmSelectReserveClerk.h"
#include "core/WindowRegistry.h"

void RegisterPickerWindows()
{
    WindowRegistry::registerClass<TfrmSelectFood>(QStringLiteral("TfrmSelectFood"));
    WindowRegistry::registerClass<TfrmSelectReserveClerk>(QStringLiteral("TfrmSelectReserveClerk"));
}
