#include "clients/ClientWindows.h"

#include "core/WindowRegistry.h"

// The client merge and the client SMS window.
#include "clients/ClientMerge.h"
#include "clients/ClientWindowOptions.h"
#include "clients/frmClientHeBing.h"
#include "clients/frmClientHeBingConfirm.h"
#include "clients/frmSendMobileMsgOfHisClient.h"
#include "db/DbError.h"

void RegisterClientWindows()
{
    // The client merge (choice and confirmation) and the client SMS window, opened by the client
    // list with the options of clients/ClientWindowOptions.h.
    WindowRegistry::registerClass<TfrmClientHeBing>(
        QStringLiteral("TfrmClientHeBing"), [](TfrmClientHeBing *window, const QString &, const QVariantMap &options) {
            window->SetClientQuery(options.value(ClientMergeOptions::ClientListStatement).toString());
        });
    WindowRegistry::registerClass<TfrmClientHeBingConfirm>(
        QStringLiteral("TfrmClientHeBingConfirm"),
        [](TfrmClientHeBingConfirm *window, const QString &targetId, const QVariantMap &options) {
            QList<qint64> sources;
            for (const QVariant &id : options.value(ClientMergeConfirmOptions::SourceIds).toList())
                sources.append(id.toLongLong());
            // A target gone since it was ticked: the message, and no dialog.
            if (!window->PrepareMerge(sources, targetId.toLongLong()))
                throw db::DbError(db::DbErrorKind::Other, ClientMergeTargetGoneMessage());
        });
    WindowRegistry::registerClass<TfrmSendMobileMsgOfHisClient>(
        QStringLiteral("TfrmSendMobileMsgOfHisClient"),
        [](TfrmSendMobileMsgOfHisClient *window, const QString &, const QVariantMap &options) { window->Prepare(options); });
}
