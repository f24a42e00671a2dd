#include "billviewer/BillViewerOpener.h"

#include "core/WindowRegistry.h"

int openBillViewer(QWidget *owner, const QString &billId, bool history, bool hidePayWay)
{
    QVariantMap options{{BillViewerOptions::IsHistory, history}};
    if (hidePayWay)
        options.insert(BillViewerOptions::HideModifyPayWay, true);
    const WindowRequest request{QStringLiteral("TfrmViewMasterAndFolio"), QStringLiteral("消费查看"), true, billId, options};
    return WindowRegistry::showModal(request, owner);
}
