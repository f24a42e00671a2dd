/*
 * Registers two window classes by name, one with a set-up callback.
 */
#include "bills/GiftWindows.h"

#include "bills/frmSelectFood.h"
#include "bills/frmSelectFreeClerk.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"

#include <QLineEdit>

void RegisterGiftWindows()
{
    WindowRegistry::registerClass<TfrmSelectFreeClerk>(
        QStringLiteral("TfrmSelectFreeClerk"), [](TfrmSelectFreeClerk *window, const QString &) {
            // Sysset is read when the callback runs, not at registration; while it is null the box
            // stays editable.
            window->edtPassWord->setReadOnly(Sysset && Sysset->AuthorizesByCard());
        });
    WindowRegistry::registerClass<TfrmSelectFood>(QStringLiteral("TfrmSelectFood"));
}
