#include "authorisation/AuthorisationWindows.h"

#include "authorisation/frmAuthorizeLogOfMaster.h"
#include "authorisation/frmSelectFreeClerk.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"

#include <QLineEdit>

void RegisterAuthorisationWindows()
{
    // The gift authorisation's box is read-only in card mode, as every caller needs it.
    WindowRegistry::registerClass<TfrmSelectFreeClerk>(
        QStringLiteral("TfrmSelectFreeClerk"), [](TfrmSelectFreeClerk *window, const QString &) {
            window->edtPassWord->setReadOnly(Sysset && Sysset->AuthorizesByCard());
        });
    WindowRegistry::registerClass<TfrmAuthorizeLogOfMaster>(
        QStringLiteral("TfrmAuthorizeLogOfMaster"),
        [](TfrmAuthorizeLogOfMaster *window, const QString &billId) { window->LoadBillAuthorizeLog(billId); });
}
