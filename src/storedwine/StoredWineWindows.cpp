#include "storedwine/StoredWineWindows.h"

#include "core/WindowRegistry.h"
#include "storedwine/QueryStoreWineDetailfrm.h"
#include "storedwine/QueryStoreWineTotalfrm.h"
#include "storedwine/QueryTurnedStoreWinefrm.h"
#include "storedwine/SelectStoreWineItemfrm.h"
#include "storedwine/SmallStoreWineViewfrm.h"

void RegisterStoredWineWindows()
{
    WindowRegistry::registerClass<TfrmQueryStoreWineTotal>(QStringLiteral("TfrmQueryStoreWineTotal"));
    WindowRegistry::registerClass<TfrmQueryStoreWineDetail>(QStringLiteral("TfrmQueryStoreWineDetail"));
    WindowRegistry::registerClass<TfrmQueryTurnedStoreWine>(QStringLiteral("TfrmQueryTurnedStoreWine"));
    WindowRegistry::registerClass<TfrmSmallStoreWineView>(QStringLiteral("TfrmSmallStoreWineView"));
    WindowRegistry::registerClass<TfrmSelectStoreWineItem>(QStringLiteral("TfrmSelectStoreWineItem"));
}
