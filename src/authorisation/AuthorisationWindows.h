#pragma once

// Registers the gift authorisation TfrmSelectFreeClerk and a bill's authorisation log
// TfrmAuthorizeLogOfMaster. The program entry calls it once at start-up.
void RegisterAuthorisationWindows();
