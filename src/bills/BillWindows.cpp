#include "bills/BillWindows.h"

#include "bills/frmSelectFood.h"
#include "bills/frmSelectFreeClerk.h"
#include "bills/frmViewMasterAndFolio.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"

#include <QLineEdit>

#include <QPushButton>

void RegisterBillWindows()
{
    // The argument is the bill id; the options say which tables hold it and which of the two
    // optional buttons the caller wants.
    WindowRegistry::registerClass<TfrmViewMasterAndFolio>(
        QStringLiteral("TfrmViewMasterAndFolio"),
        [](TfrmViewMasterAndFolio *window, const QString &billId, const QVariantMap &options) {
            if (options.value(BillViewerOptions::HideModifyPayWay).toBool())
                window->btnModifyPayWay->hide();
            window->ShowMaster(billId, options.value(BillViewerOptions::IsHistory).toBool());
            if (options.value(BillViewerOptions::ShowZengSongTiSheng).toBool())
                window->btnZengSongTiSheng->show();
        });

    // The gift authorisation's box is read-only in card mode, as every caller needs it.
    WindowRegistry::registerClass<TfrmSelectFreeClerk>(
        QStringLiteral("TfrmSelectFreeClerk"), [](TfrmSelectFreeClerk *window, const QString &) {
            window->edtPassWord->setReadOnly(Sysset && Sysset->AuthorizesByCard());
        });
    WindowRegistry::registerClass<TfrmSelectFood>(QStringLiteral("TfrmSelectFood"));
}
