#pragma once

#include "common/ServerOnThread.h"
#include "member-cloud/MemberCloudServer.h"

// The member cloud peer on a thread of its own, for a client in the same process.
using MemberCloudThread = ServerOnThread<MemberCloudServer, MemberCloudOptions>;
