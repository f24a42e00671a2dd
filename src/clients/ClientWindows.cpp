#include "clients/ClientWindows.h"

#include "core/WindowRegistry.h"

// The client list, the client record and the visits.
#include "clients/frmClientDetail.h"
#include "clients/frmQueryClientMaster.h"
#include "clients/frmUpdateClientMaster.h"

// The client merge and the client SMS window.
#include "clients/ClientMerge.h"
#include "clients/ClientWindowOptions.h"
#include "clients/frmClientHeBing.h"
#include "clients/frmClientHeBingConfirm.h"
#include "clients/frmSendMobileMsgOfHisClient.h"
#include "db/DbError.h"

// The call log and the playing of its recordings.
#include "clients/QueryCallPhoneListfrm.h"

void RegisterClientWindows()
{
    // The client list (its opener applies the rights), the client record (argument: the client
    // id, empty to add; option "Editing" for change mode) and the visits (argument: the client id).
    WindowRegistry::registerClass<TfrmQueryClientMaster>(
        QStringLiteral("TfrmQueryClientMaster"), [](TfrmQueryClientMaster *window, const QString &) { window->ApplyRights(); });
    WindowRegistry::registerClass<TfrmUpdateClientMaster>(
        QStringLiteral("TfrmUpdateClientMaster"),
        [](TfrmUpdateClientMaster *window, const QString &clientId, const QVariantMap &options) {
            if (clientId.isEmpty())
                window->PrepareAdd();
            else
                window->LoadClient(clientId.toInt(), options.value(QStringLiteral("Editing")).toBool());
        });
    WindowRegistry::registerClass<TfrmClientDetail>(
        QStringLiteral("TfrmClientDetail"), [](TfrmClientDetail *window, const QString &clientId) { window->LoadVisits(clientId.toInt()); });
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
    // The call log ("咨客话务").
    WindowRegistry::registerClass<TfrmCallPhoneList>(QStringLiteral("TfrmCallPhoneList"));
}
