#include "gifts/GiftPickerFilters.h"

#include "db/Dataset.h"

namespace GiftPickerFilters {

namespace {

// Keeps the rows whose `field` passes `test`; a dataset without the field shows no row.
template <typename Test>
void filterOn(db::Dataset &foods, const QString &field, Test test)
{
    const int column = foods.fieldIndex(field);
    foods.setFilter([column, test](const db::Dataset &row) {
        return column >= 0 && test(row.field(column).asString());
    });
}

} // namespace

void filterByInputCode(db::Dataset &foods, const QString &code)
{
    const QString prefix = code.trimmed();
    if (prefix.isEmpty()) {
        foods.clearFilter();
        return;
    }
    filterOn(foods, QStringLiteral("FD_InputCode"),
             [prefix](const QString &value) { return value.startsWith(prefix, Qt::CaseInsensitive); });
}

void filterByType(db::Dataset &foods, const QString &typeNo)
{
    filterOn(foods, QStringLiteral("FT_No"),
             [wanted = typeNo.trimmed()](const QString &value) { return value.trimmed().compare(wanted, Qt::CaseInsensitive) == 0; });
}

void filterByFoodNo(db::Dataset &foods, const QString &foodNo)
{
    const QString wanted = foodNo.trimmed();
    filterOn(foods, QStringLiteral("FD_No"),
             [wanted](const QString &value) { return value.trimmed().compare(wanted, Qt::CaseInsensitive) == 0; });
}

} // namespace GiftPickerFilters
