#pragma once

// Registers the stored-wine windows: the totals, the line query and card view, the confiscated
// wine and the drink picker. The program entry calls it once at start-up.
void RegisterStoredWineWindows();
