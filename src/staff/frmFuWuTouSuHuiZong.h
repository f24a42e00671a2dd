#pragma once

#include "controls/QueryWindow.h"

// "服务投诉汇总": for a date range the totals of every kind of complaint as four bar charts, the
// guests' comments ("意见反馈", the whole comment of the current row beside them) and the songs
// guests asked for that the system lacks ("少歌上报", most asked first).
class TfrmFuWuTouSuHuiZong : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmFuWuTouSuHuiZong(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // The section names: one chart per kind ("totals0" … "totals3", in the kinds' order), then
    // "comments", "comment" (the memo) and "songs".
    static QString totalsSection(int kind);
    // The comments with a reporter's personnel file, by report date.
    static QString commentsSql(const QString &dates);
    // The songs asked for, one row per name and singer with the number of requests, most first.
    static QString songsSql(const controls::QueryFilterValues &values);
};
