#pragma once

// Registers the bill queries: returned items, order lines, the authorisation log, the receipt
// audit and the module reports. The program entry calls it once at start-up.
void RegisterBillQueryWindows();
