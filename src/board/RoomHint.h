#pragma once

#include <QString>

struct TRoomState;

// The hint shown when the pointer rests on a board cell: the room's state, people, times and
// room details, lines separated by a carriage return alone. Empty for a room whose bill is
// being cleaned (state L): no hint is built for it.
QString RoomHintText(const TRoomState &room);

// The line that separates the groups of a hint: 28 hyphens.
QString RoomHintSeparator();
