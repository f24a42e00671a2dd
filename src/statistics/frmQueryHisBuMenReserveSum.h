#pragma once

#include "statistics/GroupReserveWindow.h"

// "分组订房业绩统计查询--历史统计": the left bills of a range of closed days, with the room kind,
// the ticket plan and three printouts.
class TfrmQueryHisBuMenReserveSum : public GroupReserveWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisBuMenReserveSum(QWidget *parent = nullptr)
        : GroupReserveWindow(true, parent)
    {
    }
};
