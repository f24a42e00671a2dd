#include "member-cloud/MemberCloudThread.h"

MemberCloudThread::MemberCloudThread()
    : m_server(new MemberCloudServer)
{
    m_server->moveToThread(&m_thread);
}

MemberCloudThread::~MemberCloudThread()
{
    stop();
}

bool MemberCloudThread::start(const MemberCloudOptions &options)
{
    if (!m_server)
        return false;
    m_thread.start();
    bool ok = false;
    QMetaObject::invokeMethod(m_server, [this, &ok, options] { ok = m_server->start(options); }, Qt::BlockingQueuedConnection);
    return ok;
}

void MemberCloudThread::stop()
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
