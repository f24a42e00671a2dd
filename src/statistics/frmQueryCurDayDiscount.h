#pragma once

#include "controls/QueryWindow.h"

// "经理折扣查询": the discounts of the running day. The grid "本日折扣一览" lists the bills
// discounted by staff of the node chosen in the department and staff tree; the ranking
// "经理折扣排行" sums the discounts per manager's name over the whole day. The query runs at
// opening, on a click on the tree and on a room-kind click.
class TfrmQueryCurDayDiscount : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurDayDiscount(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
};
