#pragma once

#include "controls/QueryWindow.h"

// The reservation ranking by clerk, current day or closed days (ReserveRankingStatements): the
// ranking "订房排行" of the reserving clerks within the operator's reservation scope, its bar
// chart "员工订房" paged by "显示数量", and under them "预订房台", the bills of the clerk at the
// ranking's current row (moved there by a click on a bar too) with gifts, member top-ups and a
// column per payment way. A double click on a bill opens it (right 62). The ranking runs at open
// and on the chart's value choice; the closed days' window also on "Q.查询" and its department.
class ReserveRankingWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    ReserveRankingWindow(bool history, QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe(bool history);
};
