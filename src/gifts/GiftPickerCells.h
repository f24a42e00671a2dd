#pragma once

#include <QString>

// The item behind one cell of the gift entry's item grid.
struct TFood
{
    QString FoodNo;   // FD_No, trimmed
    QString FoodName; // FD_Name, trimmed
    QString PriceText; // the bill's price, formatted "0"
    QString Monad;
    bool LimitToFree = false; // not for sale: the cell says "非卖品"
};

// The item type behind one cell of the gift entry's type grid.
struct TFoodType
{
    QString TypeNo;   // FT_No, trimmed
    QString TypeName; // FT_Name, trimmed
};
