#pragma once

#include "venue-server/VenueServer.h"

#include <QThread>

// Runs a VenueServer on a thread of its own, so that a console in the same process can block
// on its sockets while the server answers (as the tests do).
class VenueServerThread
{
public:
    VenueServerThread();
    ~VenueServerThread();
    VenueServerThread(const VenueServerThread &) = delete;
    VenueServerThread &operator=(const VenueServerThread &) = delete;

    // Starts the thread and binds the server there; false with server()->errorString().
    bool start(const VenueServerOptions &options = {});
    void stop();

    VenueServer *server() const { return m_server; }

private:
    QThread m_thread;
    VenueServer *m_server;
};
