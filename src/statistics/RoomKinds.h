#pragma once

#include <QString>

// The room kinds of the statistics' radios ("全场", "KTV", "酒吧", "量贩"): each kind's code is
// the rooms' R_RoomType ("0" KTV, "1" bar, "2" 量贩), "" every room.
namespace RoomKinds {

// " And (<column>=<code>)" for the code of one kind; nothing for every room or any other code.
// `column` is the rooms' R_RoomType as the statement names it.
QString condition(const QString &code, const QString &column = QStringLiteral("R.R_RoomType"));

} // namespace RoomKinds
