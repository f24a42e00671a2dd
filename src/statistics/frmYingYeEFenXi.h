#pragma once

#include "controls/QueryWindow.h"

// "营业额分析": the revenue of each weekday of the chosen date's week beside the same weekday of
// the week before, with the payments of each way not counted as revenue, from the history bills
// only. A banded grid (bands "本周" and "上周"), a line chart "营业额" of every column and a pie per
// column.
class TfrmYingYeEFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmYingYeEFenXi(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    // The comparison of the week of `chosen`: revenue, then one pair of columns per way that is
    // not revenue. Raises db::DbError when the ways cannot be read.
    static QString statement(db::Connection *connection, const QDate &chosen);
};
