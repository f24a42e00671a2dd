#pragma once

#include "billqueries/InputFoodQueryWindow.h"

// "历史落单查询": the order lines of a range of closed days, commissions by the history functions.
class TfrmQueryHisInputFood : public InputFoodQueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisInputFood(QWidget *parent = nullptr)
        : InputFoodQueryWindow(true, parent)
    {
    }
};
