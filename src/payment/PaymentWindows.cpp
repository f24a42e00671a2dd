#include "payment/PaymentWindows.h"

#include "payment/ModifyPayWayfrm.h"
#include "core/WindowRegistry.h"

void RegisterPaymentWindows()
{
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
}
