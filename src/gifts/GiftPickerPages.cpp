#include "gifts/GiftPickerPages.h"

#include "db/Dataset.h"

#include <algorithm>
#include <cmath>

namespace GiftPickerPages {

namespace {

// Puts the query on the first record of the page; a page past the records starts at the first.
void seekPage(db::Dataset &query, int page, int cells)
{
    query.first();
    const int skip = (page - 1) * cells;
    if (skip > 0 && skip < query.recordCount())
        query.moveBy(skip);
}

template <typename Cell, typename Read>
std::vector<std::optional<Cell>> fillPage(db::Dataset &query, int page, int cells, Read read)
{
    std::vector<std::optional<Cell>> result(static_cast<size_t>(cells));
    if (!query.isActive())
        return result;
    seekPage(query, page, cells);
    for (int cell = 0; cell < cells && !query.eof(); ++cell) {
        result[size_t(cell)] = read(query);
        query.next();
    }
    return result;
}

} // namespace

int pageCount(int records, int cells)
{
    return records / cells + (records % cells ? 1 : 0);
}

int stepPage(int page, int step, int pageCount)
{
    const int moved = page + step;
    if (moved > pageCount)
        return std::max(page, 1);
    return std::max(moved, 1);
}

std::vector<std::optional<TFood>> foodPage(db::Dataset &query, int page)
{
    const int no = query.fieldIndex(QStringLiteral("FD_No"));
    const int name = query.fieldIndex(QStringLiteral("FD_Name"));
    const int price = query.fieldIndex(QStringLiteral("FD_Price"));
    const int monad = query.fieldIndex(QStringLiteral("FD_Monad"));
    const int limitToFree = query.fieldIndex(QStringLiteral("FD_LimitToFree"));
    if (std::min({no, name, price, monad, limitToFree}) < 0)
        return std::vector<std::optional<TFood>>(size_t(kFoodCells));
    return fillPage<TFood>(query, page, kFoodCells, [&](const db::Dataset &q) {
        TFood food;
        food.FoodNo = q.field(no).asString().trimmed();
        food.FoodName = q.field(name).asString().trimmed();
        food.PriceText = QString::number(std::nearbyint(q.field(price).asFloat()), 'f', 0);
        food.Monad = q.field(monad).asString();
        food.LimitToFree = q.field(limitToFree).asBoolean();
        return food;
    });
}

std::vector<std::optional<TFoodType>> typePage(db::Dataset &query, int page)
{
    const int no = query.fieldIndex(QStringLiteral("FT_No"));
    const int name = query.fieldIndex(QStringLiteral("FT_Name"));
    if (no < 0 || name < 0)
        return std::vector<std::optional<TFoodType>>(size_t(kTypeCells));
    return fillPage<TFoodType>(query, page, kTypeCells, [&](const db::Dataset &q) {
        return TFoodType{q.field(no).asString().trimmed(), q.field(name).asString().trimmed()};
    });
}

} // namespace GiftPickerPages
