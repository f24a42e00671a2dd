#pragma once

// Registers the windows of the bills folder with the window registry: the bill viewer
// TfrmViewMasterAndFolio, prepared from the options its callers pass, the gift authorisation
// TfrmSelectFreeClerk and the item picker TfrmSelectFood. The program entry calls
// it once at start-up.
void RegisterBillWindows();
