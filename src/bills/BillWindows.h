#pragma once

// Registers the windows of the bills folder with the window registry: the bill viewer
// TfrmViewMasterAndFolio, prepared from the options its callers pass. The program entry calls
// it once at start-up.
void RegisterBillWindows();
