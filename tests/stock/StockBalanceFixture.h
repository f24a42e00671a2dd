#pragma once

#include "support/StaffFixture.h"

// The hand-computed stock of the balance windows. Close date C = 2026-10-31; warehouse A "01",
// outlets B "B1" (with stock) and B2 "B2", kitchen "K1" (no stock of its own); goods H1 (cost 50)
// and H2 (cost 30) in category 01; drink F1 linked to H1 (by the code "00001"), F2 unlinked.
// Carry-forward at C: H1 at A 100/5000, at B 12/600 (a row of 09-30 is ignored). Documents of H1
// (quantity/amount): 10-30 stock-in +1 A 50/2500, carried forward; 11-20 stock-in +1 A 40/2000
// (H2 4/120); 11-30 stock-in −1 A 4/200 (H2 4/100); 11-30 stock-out −1 A 6/300; 12-01 stock-out
// +1 A 1/50; 12-01 transfer +1 A→B 20/1000; 12-02 transfer −1 (B back to A) 2/100, not reviewed;
// 11-29 gain +1 A 3/150; 12-01 loss −1 A 5/250; 12-02 loss −1 B 1/50; 11-25 direct delivery +1 B
// 5/250; 12-02 bar sales −1 B 8/400 (销售 6, 经理赠 1, 例送 1); 12-03 stock-in A 10/500.
// Confiscated at B: F1 2 and F2 3 on 11-30, F1 1 on 11-10 carried forward. Business date 12-02:
// today's bill lines of F1 at B (sale 2, package component 1, automatic gift 1, manager gift 1,
// stored-wine exchange 1) and a sale of 3 at B2.
class StockBalanceFixture : public StaffFixture
{
protected:
    void SetUp() override;

    static constexpr const char *CloseDate = "2026-10-31";

    struct Document
    {
        int id;
        const char *date;
        int category;
        int direction;
        const char *warehouse;
        const char *outlet;
        int carried = 0;
        int reviewed = 1;
    };
    void document(const Document &d);
    void line(int document, int goods, const QString &quantity, const QString &amount, const QString &salesKinds = {});
    // Sets the carry-forward date as start-up reads it (empty: none).
    void setCloseDate(const QString &date);
    void billLine(const QString &bill, const QString &food, const QString &flag, int quantity, const QString &outlet,
                  int packChild = 0, int autoFreed = 0);
};
