#pragma once

#include <QString>

// One line a manager has chosen in the gift entry, before it is written to Folio. Package
// components follow their package line and carry its group number.
struct TFolioRec
{
    QString FoodNo;   // FD_No, trimmed
    QString FoodName; // FD_Name
    double Price = 0; // unit price from the bill's price list, to the cent; 0 for package components
    QString Flag = QStringLiteral("N");
    int Quantity = 0;
    bool CanDiscount = false;
    float DisRate = 1.0f; // the bill's rate when CanDiscount, else 1.0; raised to LimitDisRate at least
    QString AddsName1;    // serving requests (FoodAddsInfo.FDA_Name) or empty
    QString AddsName2;
    QString Monad;
    int IfLowLimitPrice = 0; // counts toward the room's minimum charge
    QString PrinterNo;       // trimmed FD_PrintType followed by the room's print location
    int IfPack = 0;          // 1 on a package and on its components
    int IfPackChild = 0;     // 1 on a package component
    bool LimitToFree = false; // not for sale ("非卖品")
    int AutoFreed = 0;
    int AutoFreeCount = 0;
    QString GroupID;       // the package's group number on a package and its components
    QString ParentFoodNo;  // the package's item number on a component
    QString Note;          // "非卖品", "套餐内项目" or empty
    float LimitDisRate = 0; // lowest discount multiplier the item allows
    bool SendMsgWhenFree = false;
};
