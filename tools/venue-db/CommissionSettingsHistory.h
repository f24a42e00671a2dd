#pragma once

namespace db {
class Connection;
}

// How many rows the commission settings of the demo added.
struct CommissionSettingsCounts
{
    int schemes = 0;
    int tiers = 0;
    int staffWithScheme = 0;
    int specialRules = 0;
    int flowerSettings = 0;
    int flowerPlans = 0;
    int diamondSettings = 0;
};

// The demo's commission settings: two schemes of three tiers each given to the reservation
// managers and directors, waiter and clerk amounts and item percentages on the drinks, special-time
// cash-draw rules, flower-order and dance-tip shares (one limited to two ticket plans) and
// diamond settings with their items. Run after the reservation staff exist; a second run adds
// nothing. Raises DbError.
CommissionSettingsCounts AddCommissionSettings(db::Connection &connection);
