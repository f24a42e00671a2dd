#pragma once

#include "controls/QueryWindow.h"

// "总体分析": for each weekday of the chosen date's week beside the same weekday of the week
// before, the figures a manager weighs together: consumption, gifts, revenue, each way not
// counted as revenue, the sales of the high-end drinks and atmosphere props lists, the cost of
// goods issued from stock and the part of it spent on activity goods. A banded grid, and a line
// chart "营业额" of the columns ticked in a row of boxes per week. Opening makes sure the tables
// of the activity goods list (SpecialHuoPin) and of the item lists (SpecialFood) are there.
class TfrmZongTiFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmZongTiFenXi(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    // The comparison of the week of `chosen`. Raises db::DbError when the ways cannot be read.
    static QString statement(db::Connection *connection, const QDate &chosen);
};
