#include "billviewer/BillViewerWindows.h"

#include "billviewer/frmViewMasterAndFolio.h"
#include "core/WindowRegistry.h"

#include <QPushButton>

void RegisterBillViewerWindows()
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
}
