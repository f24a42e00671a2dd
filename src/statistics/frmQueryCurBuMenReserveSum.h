#pragma once

#include "statistics/GroupReserveWindow.h"

// "分组订房业绩统计查询--当日业绩": the current day's bills in use, settling, cleaning or left.
class TfrmQueryCurBuMenReserveSum : public GroupReserveWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurBuMenReserveSum(QWidget *parent = nullptr)
        : GroupReserveWindow(false, parent)
    {
    }
};
