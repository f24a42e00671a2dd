#pragma once

class TfrmMain;

// The last steps of start-up, after the system parameters are loaded and the clock is set:
// creates the main window (with the venue's small logo as the glyph of its application button),
// shows the login, and after a successful login applies the operator (totals box, rights,
// first board page, board timer) and shows the main window maximized. Answers the main window,
// which the caller owns, or nullptr when the login was cancelled: the program then ends.
// The windows of the other folders must be registered before (their Register...Windows()).
TfrmMain *CreateMainWindowAndLogin();

// CreateMainWindowAndLogin, then the application's event loop until the main window closes.
// Answers the loop's exit code, or 0 at once when the login was cancelled.
int RunLoginAndMainWindow();
