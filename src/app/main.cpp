// The program entry of the manager's console: one instance, the shared module, start-up.
#include "authorisation/AuthorisationWindows.h"
#include "billqueries/BillQueryWindows.h"
#include "billviewer/BillViewerWindows.h"
#include "board/RoomBoard.h"
#include "clients/ClientWindows.h"
#include "commission/CommissionWindows.h"
#include "core/StartApplication.h"
#include "core/TSysset.h"
#include "main/Mainfrm.h"
#include "main/MainWindowStartup.h"
#include "membercards/MemberCardWindows.h"
#include "members/MemberWindows.h"
#include "payment/PaymentWindows.h"
#include "personnel/PersonnelWindows.h"
#include "pickers/PickerWindows.h"
#include "platform/LocalTimeZone.h"
#include "platform/MediaBackend.h"
#include "platform/QtTranslations.h"
#include "platform/SingleInstanceGuard.h"
#include "platform/SystemClock.h"
#include "platform/report/ReportEngine.h"
#include "staff/StaffWindows.h"
#include "statistics/StatisticsWindows.h"
#include "stock/StockWindows.h"
#include "storedwine/StoredWineWindows.h"
#include "summary/SummaryWindows.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    pinLocalTimeZone();
    pinMediaBackend(); // before the call log's player or device list is made
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("manager-console"));
    const QtChineseTranslations qtTexts;

    SingleInstanceGuard guard;
    if (guard.ActivateRunningInstance())
        return 0;

    TSysset sysset;
    SystemClock clock;
    sysset.setClock(&clock);
    sysset.setReportComponent(std::make_unique<ReportEngine>());

    // Every folder's windows are known to the registry before the ribbon can open them.
    RegisterMainWindows();
    RegisterBoardWindows();
    RegisterPickerWindows();
    RegisterPersonnelWindows();
    RegisterAuthorisationWindows();
    RegisterMemberCardWindows();
    RegisterPaymentWindows();
    RegisterBillViewerWindows();
    RegisterSummaryWindows();
    RegisterBillQueryWindows();
    RegisterStatisticsWindows();
    RegisterCommissionWindows();
    RegisterMemberWindows();
    RegisterClientWindows();
    RegisterStockWindows();
    RegisterStoredWineWindows();
    RegisterStaffWindows();

    std::unique_ptr<TfrmMain> mainWindow;
    StartupWindows windows;
    windows.createMainWindowAndLogin = [&mainWindow] {
        mainWindow.reset(CreateMainWindowAndLogin());
        return mainWindow != nullptr;
    };
    if (StartApplication(sysset, QApplication::applicationDirPath(), windows) != StartupOutcome::Running)
        return 0;
    return app.exec();
}
