#pragma once

// Registers the stock queries: document views, line and total queries, balances, the period
// summary and the bar reports. The program entry calls it once at start-up.
void RegisterStockWindows();
