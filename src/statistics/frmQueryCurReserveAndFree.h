#pragma once

#include "statistics/ReserveRankingWindow.h"

// "订房排行": the reservation ranking of the current business day (Master/Folio).
class TfrmQueryCurReserveAndFree : public ReserveRankingWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurReserveAndFree(QWidget *parent = nullptr)
        : ReserveRankingWindow(false, parent)
    {
    }
};
