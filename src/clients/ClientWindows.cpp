#include "clients/ClientWindows.h"

#include "core/WindowRegistry.h"

// The client list, the client record and the visits.
#include "clients/frmClientDetail.h"
#include "clients/frmQueryClientMaster.h"
#include "clients/frmUpdateClientMaster.h"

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
}
