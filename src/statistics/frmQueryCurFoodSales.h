#pragma once

#include "statistics/DrinksSalesWindow.h"

// "当前酒水消费查询-按订房经理": the drinks sold on the running business day (Master/Folio).
class TfrmQueryCurFoodSales : public DrinksSalesWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurFoodSales(QWidget *parent = nullptr)
        : DrinksSalesWindow(false, parent)
    {
    }
};
