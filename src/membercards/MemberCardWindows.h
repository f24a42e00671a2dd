#pragma once

// Registers the member search TfrmFindVip and the member password entry TfrmVIPInputPass.
// The program entry calls it once at start-up.
void RegisterMemberCardWindows();
