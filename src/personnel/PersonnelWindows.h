#pragma once

// Registers the personnel file TfrmQueryRenShiDangAn. The program entry calls it once at start-up.
void RegisterPersonnelWindows();
