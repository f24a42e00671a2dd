#pragma once

#include "controls/QueryWindow.h"

// "当日经理赠送查询": the manager gifts of the running day. The upper grid "本日赠送汇总" totals
// each bill's gifts by givers of the node chosen in the department and staff tree, the grid
// "本日赠送明细" lists the gifts of the bill chosen there, and the ranking "经理赠送排行" sums
// every giver's gifts of the day whatever the tree holds. The query runs at opening, on a click on
// the tree and on a room-kind click.
class TfrmQueryCurDayFree : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurDayFree(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
};
