#pragma once

#include "core/TSysset.h"
#include "support/StockFixture.h"

// The hand-computed stock (StockFixture) with a second outlet B2 "二楼吧台", a kitchen "K1" that
// keeps no stock, and the business day's bills: on M1 (in use) the drink F1 at B as a sale of 2,
// a package component of 1, an automatic gift of 1, a manager gift of 1 and a stored-wine
// exchange of 1; on M2 (left) a sale of 3 at B2.
class BarStockFixture : public StockFixture
{
protected:
    void SetUp() override;

    void billLine(const QString &bill, const QString &food, const QString &flag, int quantity, const QString &outlet,
                  int packChild = 0, int autoFreed = 0);
};
