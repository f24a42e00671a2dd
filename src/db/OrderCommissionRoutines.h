#pragma once

#include "db/TsqlCatalog.h"

#include <vector>

namespace db {

// Native versions, for the embedded engine, of the six scalar functions that the history
// order-line query calls as dbo.<name>(F_ID, MT_ID): a closed-day line's order (LD) and running
// (CC) commissions from its item's rates, all 0 unless the item earns order commissions
// (FD_LuoDanTiCheng = 1) and the line belongs to the bill:
//   GetLDTC_SET / GetCCTC_SET    the per-unit rate: cash-like (XF) when the bill's payments sum
//                                to 0, member (HYF) when they sum above 0; the reserved (DF)
//                                rate for a reserved bill, the walk-in (ST) rate otherwise
//   GetLDTC_XF / GetCCTCE_XF     the XF rate times the quantity, when the payments sum to 0
//   GetLDTCE_HYF / GetCCTCE_HYF  the HYF rate times the quantity, when they sum above 0
// The payment sum is that of every payment line of the bill with a known pay way; a bill
// without one has no sum and earns neither amount. Each answers an int as SQL Server's function
// does: the money value rounded half away from zero, 0 for no value.
std::vector<TsqlNativeRoutine> orderCommissionRoutines();

} // namespace db
