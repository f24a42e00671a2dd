#pragma once

// Registers the business summary TfrmYingYeHuiZong and the windows it opens for the bill of its
// current row. The program entry calls it once at start-up.
void RegisterSummaryWindows();
