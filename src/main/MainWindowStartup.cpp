#include "main/MainWindowStartup.h"

#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "main/Mainfrm.h"
#include "board/RoomBoard.h"
#include "main/frmLogin.h"

#include <QApplication>

TfrmMain *CreateMainWindowAndLogin()
{
    auto mainWindow = std::make_unique<TfrmMain>();
    new TRoomBoard(mainWindow.get()); // owned by the main window
    if (Sysset && !Sysset->CompanySmallLogo.isEmpty())
        mainWindow->setApplicationGlyph(Sysset->CompanySmallLogo);

    int result = QDialog::Rejected;
    {
        auto login = std::make_unique<TfrmLogin>(mainWindow.get());
        FormVariableScope formVariable(QStringLiteral("TfrmLogin"), login.get());
        result = RunModal(login.get());
    }
    if (result != QDialog::Accepted)
        return nullptr;

    mainWindow->StartSession();
    mainWindow->ShowMaximized();
    return mainWindow.release();
}

int RunLoginAndMainWindow()
{
    std::unique_ptr<TfrmMain> mainWindow(CreateMainWindowAndLogin());
    if (!mainWindow)
        return 0;
    return QApplication::exec();
}
