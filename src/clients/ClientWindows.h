#pragma once

// Registers the regular-client windows: the client query and record, the client merge, the
// client messages and the call log. The program entry calls it once at start-up.
void RegisterClientWindows();
