#pragma once

#include <QString>

namespace db {
class Dataset;
}

// The filters of the gift entry's item grid, one at a time: by the pinyin initials typed on the
// letter keys, or by item type. Both compare without regard to case, as the database does.
namespace GiftPickerFilters {

// Items whose FD_InputCode starts with `code`; an empty (or blank) code removes the filter.
void filterByInputCode(db::Dataset &foods, const QString &code);
// Items of the type FT_No = `typeNo`.
void filterByType(db::Dataset &foods, const QString &typeNo);
// The one item FD_No = `foodNo` (trimmed on both sides).
void filterByFoodNo(db::Dataset &foods, const QString &foodNo);

} // namespace GiftPickerFilters
