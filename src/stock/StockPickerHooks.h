#pragma once

namespace stock {

// Puts the goods, category and supplier pickers of src/pickers behind the stock windows' "..."
// buttons (StockPickers). Each answers nothing on Cancel and nothing for an OK on an empty list,
// so that a caller never takes a row that is not there.
void installStockPickers();

} // namespace stock
