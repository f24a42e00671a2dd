#pragma once

// Registers the gift windows that other windows open through the window registry: the gift
// authorisation TfrmSelectFreeClerk (its box read-only in card mode, as every caller needs it)
// and the item picker TfrmSelectFood. The program entry calls it once at start-up.
void RegisterGiftWindows();
