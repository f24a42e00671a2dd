#pragma once

#include "billqueries/ReturnFoodQueryWindow.h"

// "历史退单查询": the returned items of one closed day, the day before the business date at
// first (His_Master/His_Folio).
class TfrmQueryHisReturnFood : public ReturnFoodQueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisReturnFood(QWidget *parent = nullptr)
        : ReturnFoodQueryWindow(true, parent)
    {
    }
};
