#pragma once

#include "controls/QueryWindow.h"

// The business summary of a day (RoomConsumeStatements): the counts and money of the day, the
// totals per region, the ranking of the bills by consumption and the banded bill list with a
// column per pay way that took money. A double click on a bill or a click on its bar opens it in
// the bill viewer (right 62), without the pay-way change. The running day reads Master/Folio and
// refreshes with "&F.刷新"; the history's day is chosen in "营业日期:" and read with "&Q.查询"
// from the tables of that date. Both run at open; the room kind, region and room type run again
// when changed.
class RoomConsumeWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    RoomConsumeWindow(bool history, QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe(bool history);
};
