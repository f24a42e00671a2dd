#pragma once

// Registers the sales statistics: the business summaries of today and of past days, the sales
// trend, the drinks sales, the managers' gifts and discounts and the profit analysis. The program
// entry calls it once at start-up.
void RegisterStatisticsWindows();
