#pragma once

// Registers the pay-way change TfrmModifyPayWay. The program entry calls it once at start-up.
void RegisterPaymentWindows();
