#pragma once

// Registers the commission windows: the commission schemes and their assignment to staff, the
// item commission settings, the flower-order and diamond settings, and the commission reports. The program entry calls it once at start-up.
void RegisterCommissionWindows();
