#pragma once

#include "statistics/ReserveSumWindow.h"

// "订房业绩统计查询--历史统计": the left bills of a range of closed days (His_Master), from the
// first of the business date's month to the business date at first.
class TfrmQueryHisReserveSum : public ReserveSumWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisReserveSum(QWidget *parent = nullptr)
        : ReserveSumWindow(true, parent)
    {
    }
};
