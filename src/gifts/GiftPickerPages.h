#pragma once

#include "gifts/GiftPickerCells.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Dataset;
}

// The paging of the gift entry's grids: a page holds columns × rows cells, filled row by row
// from the query's records; the last page may be part full.
namespace GiftPickerPages {

inline constexpr int kTypeColumns = 2;
inline constexpr int kTypeRows = 9;
inline constexpr int kTypeCells = kTypeColumns * kTypeRows;
inline constexpr int kFoodColumns = 8;
inline constexpr int kFoodRows = 8;
inline constexpr int kFoodCells = kFoodColumns * kFoodRows;

// Whole pages of `cells`, plus one for a remainder: 64 items make one page of 64, 65 two.
int pageCount(int records, int cells);
// `page` moved one step (by +1 or -1) and kept within 1 .. pageCount (1 when there are none).
int stepPage(int page, int step, int pageCount);

// The cells of page `page` (from 1) of the query's visible records; cells past the last record
// are empty. Leaves the query on a record of the page.
std::vector<std::optional<TFood>> foodPage(db::Dataset &query, int page);
std::vector<std::optional<TFoodType>> typePage(db::Dataset &query, int page);

} // namespace GiftPickerPages
