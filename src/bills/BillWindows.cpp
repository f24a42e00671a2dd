#include "bills/BillWindows.h"

#include "bills/FindVipfrm.h"
#include "bills/VIPInputPassfrm.h"
#include "bills/frmQueryAuthorizeLog.h"
#include "bills/frmQueryCurDayReturnFood.h"
#include "bills/frmQueryCurInputFood.h"
#include "bills/frmQueryHisInputFood.h"
#include "bills/frmQueryHisReturnFood.h"
#include "bills/frmSelectFood.h"
#include "bills/frmSelectFreeClerk.h"
#include "bills/frmNPrintReport.h"
#include "bills/frmVerifySettleBill.h"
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

    // The member search of the payment dialog: the options name the bill it searches for.
    WindowRegistry::registerClass<TfrmFindVip>(
        QStringLiteral("TfrmFindVip"), [](TfrmFindVip *window, const QString &, const QVariantMap &options) {
            window->MasterID = options.value(FindVipOptions::MasterID).toString();
            window->RoomNo = options.value(FindVipOptions::RoomNo).toString();
        });
    // The argument is the caption the caller gives the password entry.
    WindowRegistry::registerClass<TfrmVIPInputPass>(
        QStringLiteral("TfrmVIPInputPass"), [](TfrmVIPInputPass *window, const QString &caption) {
            if (!caption.isEmpty())
                window->setWindowTitle(caption);
        });

    // Bill queries: returned items, order lines and the authorisation log.
    WindowRegistry::registerClass<TfrmQueryCurDayReturnFood>(QStringLiteral("TfrmQueryCurDayReturnFood"));
    WindowRegistry::registerClass<TfrmQueryHisReturnFood>(QStringLiteral("TfrmQueryHisReturnFood"));
    WindowRegistry::registerClass<TfrmQueryCurInputFood>(QStringLiteral("TfrmQueryCurInputFood"));
    WindowRegistry::registerClass<TfrmQueryHisInputFood>(QStringLiteral("TfrmQueryHisInputFood"));
    WindowRegistry::registerClass<TfrmQueryAuthorizeLog>(QStringLiteral("TfrmQueryAuthorizeLog"));

    // Receipt audit and module reports; the report window's argument is the module number.
    WindowRegistry::registerClass<TfrmVerifySettleBill>(QStringLiteral("TfrmVerifySettleBill"));
    WindowRegistry::registerClass<TfrmNPrintReport>(
        QStringLiteral("TfrmNPrintReport"),
        [](TfrmNPrintReport *window, const QString &moduleNo) { window->LoadModuleReports(moduleNo); });
}
