#pragma once

#include <QMetaObject>
#include <QThread>

// Runs one of the local peer programs' servers on a thread of its own, so that a client in the
// same process can block on its sockets while the server answers (as the tests do). `Server` is a
// QObject with `bool start(const Options &)`.
template <class Server, class Options>
class ServerOnThread
{
public:
    ServerOnThread()
        : m_server(new Server)
    {
        m_server->moveToThread(&m_thread);
    }
    ~ServerOnThread() { stop(); }
    ServerOnThread(const ServerOnThread &) = delete;
    ServerOnThread &operator=(const ServerOnThread &) = delete;

    // Starts the thread and listens there; false with server()->errorString().
    bool start(const Options &options = {})
    {
        if (!m_server)
            return false;
        m_thread.start();
        bool ok = false;
        QMetaObject::invokeMethod(m_server, [this, &ok, options] { ok = m_server->start(options); }, Qt::BlockingQueuedConnection);
        return ok;
    }

    void stop()
    {
        if (!m_server)
            return;
        if (m_thread.isRunning()) {
            // The sockets belong to the server's thread: delete them there (the thread runs the
            // deferred deletion as it finishes).
            m_server->deleteLater();
            m_thread.quit();
            m_thread.wait();
        } else {
            delete m_server;
        }
        m_server = nullptr;
    }

    Server *server() const { return m_server; }

private:
    QThread m_thread;
    Server *m_server;
};
