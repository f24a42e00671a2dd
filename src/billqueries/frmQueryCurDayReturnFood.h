#pragma once

#include "billqueries/ReturnFoodQueryWindow.h"

// "当日退单查询": the returned items of the current day (Master/Folio).
class TfrmQueryCurDayReturnFood : public ReturnFoodQueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurDayReturnFood(QWidget *parent = nullptr)
        : ReturnFoodQueryWindow(false, parent)
    {
    }
};
