#pragma once

#include "billqueries/InputFoodQueryWindow.h"

// "当日落单查询": the order lines of the current day, commissions by the commission mode.
class TfrmQueryCurInputFood : public InputFoodQueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryCurInputFood(QWidget *parent = nullptr)
        : InputFoodQueryWindow(false, parent)
    {
    }
};
