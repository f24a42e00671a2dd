#include "members/MemberWindows.h"

#include "core/WindowRegistry.h"
#include "members/frmQueryVip.h"
#include "members/frmQueryVipTotal.h"
#include "members/frmQueryVipWillLost.h"
#include "members/frmSendMobileMsg.h"
#include "members/frmSendMobileMsgOfVip.h"
#include "members/frmViewVipHisFolio.h"
#include "members/frmViewVipInfo.h"
#include "members/frmViewVipMobileMsg.h"

void RegisterMemberWindows()
{
    // The member query, the lost-member query and the totals by card type.
    WindowRegistry::registerClass<TfrmQueryVip>(QStringLiteral("TfrmQueryVip"));
    WindowRegistry::registerClass<TfrmQueryVipWillLost>(QStringLiteral("TfrmQueryVipWillLost"));
    WindowRegistry::registerClass<TfrmQueryVipTotal>(QStringLiteral("TfrmQueryVipTotal"));

    // Member card view, member bill and member SMS windows (hand-over documented in each header).
    WindowRegistry::registerClass<TfrmViewVipInfo>(
        QStringLiteral("TfrmViewVipInfo"), [](TfrmViewVipInfo *window, const QString &vipId) { window->ShowVipInfo(vipId); });
    WindowRegistry::registerClass<TfrmViewVipHisFolio>(
        QStringLiteral("TfrmViewVipHisFolio"), [](TfrmViewVipHisFolio *window, const QString &billId, const QVariantMap &options) {
            window->ShowFolio(billId, options.value(BillViewerOptions::IsHistory).toBool());
        });
    WindowRegistry::registerClass<TfrmViewVipMobileMsg>(QStringLiteral("TfrmViewVipMobileMsg"),
                                                        [](TfrmViewVipMobileMsg *window, const QString &vipId) {
                                                            window->ShowVipMessages(vipId);
                                                        });
    WindowRegistry::registerClass<TfrmSendMobileMsgOfVip>(
        QStringLiteral("TfrmSendMobileMsgOfVip"),
        [](TfrmSendMobileMsgOfVip *window, const QString &vipId, const QVariantMap &options) { window->Prepare(vipId, options); });
    WindowRegistry::registerClass<TfrmSendMobileMsg>(
        QStringLiteral("TfrmSendMobileMsg"),
        [](TfrmSendMobileMsg *window, const QString &name, const QVariantMap &options) { window->Prepare(name, options); });
}
