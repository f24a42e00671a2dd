#pragma once

// Registers the staff windows: personnel files, the staff and hostess lists, hostess statistics
// and attendance. The program entry calls it once at start-up.
void RegisterStaffWindows();
