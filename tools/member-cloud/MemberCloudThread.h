#pragma once

#include "member-cloud/MemberCloudServer.h"

#include <QThread>

// Runs a MemberCloudServer on a thread of its own, so that a client in the same process can
// wait on its sockets while the peer answers (as the tests do).
class MemberCloudThread
{
public:
    MemberCloudThread();
    ~MemberCloudThread();
    MemberCloudThread(const MemberCloudThread &) = delete;
    MemberCloudThread &operator=(const MemberCloudThread &) = delete;

    // Starts the thread and listens there; false with server()->errorString().
    bool start(const MemberCloudOptions &options = {});
    void stop();

    MemberCloudServer *server() const { return m_server; }

private:
    QThread m_thread;
    MemberCloudServer *m_server;
};
