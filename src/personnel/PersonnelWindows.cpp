#include "personnel/PersonnelWindows.h"

#include "personnel/frmQueryRenShiDangAn.h"
#include "core/WindowRegistry.h"

void RegisterPersonnelWindows()
{
    // The argument is the staff id (DA_ID) of the personnel file.
    WindowRegistry::registerClass<TfrmQueryRenShiDangAn>(
        QStringLiteral("TfrmQueryRenShiDangAn"), [](TfrmQueryRenShiDangAn *window, const QString &staffId) { window->ShowDangAn(staffId); });
}
