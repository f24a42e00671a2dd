#pragma once

#include "statistics/ReserveSumWindow.h"

// "订房业绩统计查询--当日汇总": the current day's bills in use or left (Master).
class TfrmQueryCurReserveSum : public ReserveSumWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurReserveSum(QWidget *parent = nullptr)
        : ReserveSumWindow(false, parent)
    {
    }
};
