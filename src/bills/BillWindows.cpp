#include "bills/BillWindows.h"

#include "bills/FindVipfrm.h"
#include "bills/SummaryRowOptions.h"
#include "bills/ModifyPayWayfrm.h"
#include "bills/VIPInputPassfrm.h"
#include "bills/frmAuthorizeLogOfMaster.h"
#include "bills/frmModifyReserveClerk.h"
#include "bills/frmModifyTiCheng.h"
#include "bills/frmQueryRenShiDangAn.h"
#include "bills/frmRegistTicket.h"
#include "bills/frmSelectReserveClerk.h"
#include "bills/frmTaxTicketList.h"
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
#include "bills/frmYingYeHuiZong.h"
#include "bills/frmYingYeHuiZongYeJiChongSuanHint.h"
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
    // The pay-way change of one payment group of a history bill: the argument is the bill id, the
    // options the group; the group's lines are loaded before it shows (a failing load frees it).
    WindowRegistry::registerClass<TfrmModifyPayWay>(
        QStringLiteral("TfrmModifyPayWay"), [](TfrmModifyPayWay *window, const QString &billId, const QVariantMap &options) {
            window->MasterID = billId;
            window->RoomNo = options.value(ModifyPayWayOptions::RoomNo).toString();
            window->BillOrderNo = options.value(ModifyPayWayOptions::BillOrderNo).toString();
            window->GroupKind = options.value(ModifyPayWayOptions::GroupKind).toInt();
            window->PayGroupID = options.value(ModifyPayWayOptions::PayGroupID).toLongLong();
            window->LoadPayGroup();
        });
    // The argument is the caption the caller gives the password entry.
    WindowRegistry::registerClass<TfrmVIPInputPass>(
        QStringLiteral("TfrmVIPInputPass"), [](TfrmVIPInputPass *window, const QString &caption) {
            if (!caption.isEmpty())
                window->setWindowTitle(caption);
        });
    // The windows the business summary opens for the bill of its current row; the argument is
    // the bill id, the options (SummaryRowOptions) carry the row's values.
    WindowRegistry::registerClass<TfrmModifyTiCheng>(
        QStringLiteral("TfrmModifyTiCheng"), [](TfrmModifyTiCheng *window, const QString &billId, const QVariantMap &options) {
            window->LoadRow(billId, options.value(SummaryRowOptions::IsHistory).toBool(),
                            options.value(SummaryRowOptions::RoomNo).toString(),
                            options.value(SummaryRowOptions::ReserveClerk).toString(),
                            options.value(SummaryRowOptions::RewardClerk).toString(),
                            options.value(SummaryRowOptions::TiChengJinE).toDouble());
        });
    WindowRegistry::registerClass<TfrmAuthorizeLogOfMaster>(
        QStringLiteral("TfrmAuthorizeLogOfMaster"),
        [](TfrmAuthorizeLogOfMaster *window, const QString &billId) { window->LoadBillAuthorizeLog(billId); });
    WindowRegistry::registerClass<TfrmModifyReserveClerk>(
        QStringLiteral("TfrmModifyReserveClerk"),
        [](TfrmModifyReserveClerk *window, const QString &billId, const QVariantMap &options) {
            window->IsHistory = options.value(SummaryRowOptions::IsHistory).toBool();
            window->LoadReserveInfo(billId);
        });
    WindowRegistry::registerClass<TfrmSelectReserveClerk>(QStringLiteral("TfrmSelectReserveClerk"));
    WindowRegistry::registerClass<TfrmTaxTicketList>(
        QStringLiteral("TfrmTaxTicketList"), [](TfrmTaxTicketList *window, const QString &billId) { window->LoadBillInvoices(billId); });
    WindowRegistry::registerClass<TfrmRegistTicket>(
        QStringLiteral("TfrmRegistTicket"), [](TfrmRegistTicket *window, const QString &billId) { window->MasterID = billId; });
    // The argument is the staff id (DA_ID) of the personnel file.
    WindowRegistry::registerClass<TfrmQueryRenShiDangAn>(
        QStringLiteral("TfrmQueryRenShiDangAn"), [](TfrmQueryRenShiDangAn *window, const QString &staffId) { window->ShowDangAn(staffId); });

    // The recompute of the business summary's range: the options carry its dates and room box.
    WindowRegistry::registerClass<TfrmYingYeHuiZongYeJiChongSuanHint>(
        QStringLiteral("TfrmYingYeHuiZongYeJiChongSuanHint"),
        [](TfrmYingYeHuiZongYeJiChongSuanHint *window, const QString &, const QVariantMap &options) {
            window->setBeginDate(options.value(PerformanceRecalcOptions::BeginDate).toDate());
            window->setEndDate(options.value(PerformanceRecalcOptions::EndDate).toDate());
            window->setRoomText(options.value(PerformanceRecalcOptions::RoomText).toString());
        });

    // "营业主单" of the ribbon: the business summary, no arguments.
    WindowRegistry::registerClass<TfrmYingYeHuiZong>(QStringLiteral("TfrmYingYeHuiZong"));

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
