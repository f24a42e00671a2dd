#pragma once

#include "statistics/DrinksSalesWindow.h"

// "酒水消费查询": the drinks sold on a range of closed days, from the first of the business
// date's month to the business date at first (His_Master/His_Folio).
class TfrmQueryHisFoodSales : public DrinksSalesWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisFoodSales(QWidget *parent = nullptr)
        : DrinksSalesWindow(true, parent)
    {
    }
};
