#pragma once

#include "controls/QueryWindow.h"

// "营业走势分析": the money received per day, week or month over a range of closed days, as bars
// or a line (SalesTrendStatement). Nothing runs at opening; every radio button and "Q.查询" run
// the query.
class TfrmQueryDailySalesTrend : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryDailySalesTrend(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();

    static const QString Dates;     // "开始日期:" / "结束日期:"
    static const QString RoomKind;  // "全场", "KTV", "酒吧"
    static const QString Period;    // "天统计", "周统计", "月统计"
    static const QString ChartKind; // "柱形图", "曲线图"
    static const QString Trend;     // the chart's section
};
