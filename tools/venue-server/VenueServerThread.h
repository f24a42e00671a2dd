#pragma once

#include "common/ServerOnThread.h"
#include "venue-server/VenueServer.h"

// The venue server on a thread of its own, for a console in the same process.
using VenueServerThread = ServerOnThread<VenueServer, VenueServerOptions>;
