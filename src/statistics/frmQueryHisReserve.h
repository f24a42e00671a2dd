#pragma once

#include "statistics/ReserveRankingWindow.h"

// "订房业绩查询": the reservation ranking of a range of closed days (His_Master/His_Folio), the
// day before the business date at first, narrowed by department.
class TfrmQueryHisReserve : public ReserveRankingWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisReserve(QWidget *parent = nullptr)
        : ReserveRankingWindow(true, parent)
    {
    }
};
