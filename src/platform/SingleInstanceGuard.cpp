#include "platform/SingleInstanceGuard.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QWidget>
#include <unistd.h>

namespace {
const char kActivate[] = "restore\n";
}

QString SingleInstanceGuard::defaultKey()
{
    return QStringLiteral("{C2FE0AE7-E64F-4991-9BF9-CDE7C687CA8F}-%1").arg(getuid());
}

SingleInstanceGuard::SingleInstanceGuard(const QString &key, QObject *parent)
    : QObject(parent)
    , m_key(key)
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_server)
        m_server->close();
}

bool SingleInstanceGuard::ActivateRunningInstance()
{
    QLocalSocket probe;
    probe.connectToServer(m_key);
    if (probe.waitForConnected(500)) {
        probe.write(kActivate);
        probe.waitForBytesWritten(1000);
        probe.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket left by an instance that crashed is stale and goes.
    QLocalServer::removeServer(m_key);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_key)) {
        // The guard is off: this start runs as if alone.
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::onNewConnection);
    return false;
}

void SingleInstanceGuard::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith("restore")) {
                bringApplicationToFront();
                emit activationRequested();
            }
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            emit socket->readyRead();
    }
}

void SingleInstanceGuard::bringApplicationToFront()
{
    // Restore undoes a minimise only: a maximised window comes back maximised.
    QWidget *mainWindow = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(w) && w->isVisible()) {
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->raise();
            mainWindow = w;
        }
    }
    // The last active dialog over the main window comes to the front.
    QWidget *dialog = QApplication::activeModalWidget();
    if (dialog && dialog != mainWindow && dialog->isVisible() && dialog->isEnabled()) {
        dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        dialog->raise();
        dialog->activateWindow();
    } else if (mainWindow) {
        mainWindow->activateWindow();
    }
}
