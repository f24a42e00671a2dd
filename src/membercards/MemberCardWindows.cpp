#include "membercards/MemberCardWindows.h"

#include "membercards/FindVipfrm.h"
#include "membercards/VIPInputPassfrm.h"
#include "core/WindowRegistry.h"

void RegisterMemberCardWindows()
{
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
}
