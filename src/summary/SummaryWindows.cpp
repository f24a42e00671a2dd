#include "summary/SummaryWindows.h"

#include "summary/SummaryRowOptions.h"
#include "summary/frmModifyReserveClerk.h"
#include "summary/frmModifyTiCheng.h"
#include "summary/frmRegistTicket.h"
#include "summary/frmTaxTicketList.h"
#include "summary/frmYingYeHuiZong.h"
#include "summary/frmYingYeHuiZongYeJiChongSuanHint.h"
#include "core/WindowRegistry.h"

void RegisterSummaryWindows()
{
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
    WindowRegistry::registerClass<TfrmModifyReserveClerk>(
        QStringLiteral("TfrmModifyReserveClerk"),
        [](TfrmModifyReserveClerk *window, const QString &billId, const QVariantMap &options) {
            window->IsHistory = options.value(SummaryRowOptions::IsHistory).toBool();
            window->LoadReserveInfo(billId);
        });
    WindowRegistry::registerClass<TfrmTaxTicketList>(
        QStringLiteral("TfrmTaxTicketList"), [](TfrmTaxTicketList *window, const QString &billId) { window->LoadBillInvoices(billId); });
    WindowRegistry::registerClass<TfrmRegistTicket>(
        QStringLiteral("TfrmRegistTicket"), [](TfrmRegistTicket *window, const QString &billId) { window->MasterID = billId; });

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
}
