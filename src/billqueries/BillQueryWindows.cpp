#include "billqueries/BillQueryWindows.h"

#include "billqueries/frmNPrintReport.h"
#include "billqueries/frmQueryAuthorizeLog.h"
#include "billqueries/frmQueryCurDayReturnFood.h"
#include "billqueries/frmQueryCurInputFood.h"
#include "billqueries/frmQueryHisInputFood.h"
#include "billqueries/frmQueryHisReturnFood.h"
#include "billqueries/frmVerifySettleBill.h"
#include "core/WindowRegistry.h"

void RegisterBillQueryWindows()
{
    // Returned items, order lines and the authorisation log.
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
