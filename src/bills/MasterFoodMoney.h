#pragma once

#include <QString>

namespace db {
class Connection;
}

// Brings a current-day bill's money figures on Master up to date with its Folio lines: the item
// sums (item lines that are not package components, flowers left out), the manager-gift and
// automatic-gift money, and then the discount of items that earned automatic gifts: an item
// whose rule forbids a discount after gifts loses it while gifts stand, and gets the bill's rate
// back once they were all returned. Only this bill's item lines change. Runs in one write
// transaction (or the caller's). Raises db::DbError.
void RecalcMasterFoodMoney(db::Connection &connection, const QString &billId);
