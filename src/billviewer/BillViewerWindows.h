#pragma once

// Registers the bill viewer TfrmViewMasterAndFolio, prepared from the options its callers pass.
// The program entry calls it once at start-up.
void RegisterBillViewerWindows();
