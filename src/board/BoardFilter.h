#pragma once

#include <QString>

// What the filter controls left of the room board select: the scope buttons, the region and
// room-type ids (empty for "全部区域" / "全部类型"), and the eight state boxes. Turns them into
// the scope text and the filter line of the board query.
struct TBoardFilter
{
    enum class Scope {
        All, // "全场"
        Ktv, // "KTV"
        Bar, // "酒吧"
    };

    Scope scope = Scope::All;
    QString regionId; // RR_ID of the chosen region; empty for every region
    QString typeId; // RT_ID of the chosen room type; empty for every type

    bool nullRoom = false; // "空房"
    bool leadRoom = false; // "带位房"
    bool reserveRoom = false; // "已预订"
    bool inRoom = false; // "已开房"
    bool settleRoom = false; // "结账房"
    bool clearingRoom = false; // "清洁房"
    bool lockRoom = false; // "并台房"
    bool badRoom = false; // "维修房"

    // The scope text S: the room kind, region and type terms joined with " And " (empty when
    // none applies). The counters and charts use it too.
    QString scopeText() const;
    // The condition C: one clause per ticked state box joined with " Or " (empty when no box
    // is ticked).
    QString conditionText() const;
    // The second line of the board query: "Where (R_LimitToVod=0) ..." with C, or S, or nothing.
    QString filterLine() const;
    // The whole board query: the select, the filter line, "Order By R_OrderNum".
    QString boardQuery() const;

    bool anyStateTicked() const;
};

// The first line of the board query: rooms with their types, their open bills (states R, I,
// S, L) and the staff records of the reservation salesman and the promoter.
QString BoardSelectText();
