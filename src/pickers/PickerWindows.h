#pragma once

// Registers the item picker TfrmSelectFood and the reservation clerk picker
// TfrmSelectReserveClerk. The program entry calls it once at start-up.
void RegisterPickerWindows();
