#pragma once

#include "support/DatabaseFixture.h"

#include <memory>

#include "core/TSysset.h"

// The hand-computed stock of the balance windows' tests. Close date C = 2026-10-31, business
// date 2026-12-02. Warehouse A "01" (A仓), outlet B "B1" (B吧); goods H1 (number 1, cost 50) and
// H2 (number 2, cost 30) of category "01"; drink F1 "000001" linked to H1, F2 "000002" linked to
// nothing.
//
// Carry-forward at C: H1 at A 100/5000, at B 12/600 (a row of 09-30 is not the last close).
// Documents of H1 (quantity/amount):
//   1  10-30 stock-in +1 A 50/2500, already carried forward
//   2  11-20 stock-in +1 A 40/2000 (H2 4/120), type 1 "采购入库", supplier 1
//   3  11-30 stock-in -1 A 4/200 (H2 4/100), type 2 "退货入库"
//   4  11-30 stock-out -1 A 6/300, type 1 "领用", department 0101, person "7"
//   5  12-01 stock-out +1 A 1/50, type 1, department 0201
//   6  12-01 transfer +1 A -> B 20/1000
//   7  12-02 transfer -1 B -> A 2/100, not reviewed
//   8  11-29 gain +1 A 3/150
//   9  12-01 loss -1 A 5/250
//   10 12-02 loss -1 B 1/50
//   11 11-25 direct delivery +1 B 5/250, supplier 1
//   12 12-02 bar sales -1 B 8/400 (销售 6, 经理赠 1, 例送 1)
//   13 12-03 stock-in +1 A 10/500, type 1
// Confiscated at B: F1 2 and F2 3 on 11-30, F1 1 on 11-10 already carried forward.
class StockFixture : public DatabaseFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The close date as the program loaded it ("" for none ever made).
    void setCloseDate(const QString &date);

    std::unique_ptr<TSysset> sysset;
};
