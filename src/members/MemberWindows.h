#pragma once

// Registers the member windows: the message queue, the member query, lost members, the totals by
// card type, the member card view and the member message windows. The program entry calls it once at start-up.
void RegisterMemberWindows();
