#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct TRoomState;

// What a position of a board cell shows for a content code of the board look (0 to 20):
// guest, salesman, group, times, money, note, settle mode and so on. A code outside 0 to 20
// selects nothing (nullopt): such a position draws no text.
std::optional<QString> BoardContentText(int code, const TRoomState &room);

// Whether a content code takes part in the below-minimum colour rule of a room in use.
inline bool IsMinimumMoneyCode(int code)
{
    return code == 8 || code == 18;
}

// A time of day as the board shows it, "hh:mm".
QString BoardTimeText(const QDateTime &time);
