#pragma once

#include "db/TsqlCatalog.h"

#include <vector>

namespace db {

// Native versions, for the embedded engine, of the two scalar functions the member query calls:
//   GetVipBirthDay(birth date)  the member's next birthday as a date: this year's when it is
//                               today or still to come by the server clock (db::ServerClock),
//                               else next year's, each counted from the stored birthday (born
//                               29 February: 28 February in a common year, 29 in a leap year);
//                               NULL for no birthday
//   GetKZ_GQ(card, begin, end)  the card's expired gift money: its gift rows ('F') valid from
//                               `begin` or later and until `end` or earlier, minus the gift money
//                               spent ('D' rows' VCD_DRMoneyOfFree) on a business day inside any
//                               of those gifts' periods, each spending once; written-off rows
//                               count; money to the cent (0 without gifts)
// The member windows put the same functions on SQL Server (never dropping one) with the same answers.
std::vector<TsqlNativeRoutine> memberQueryRoutines();

} // namespace db
