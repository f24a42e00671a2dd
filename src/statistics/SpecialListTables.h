#pragma once

#include <QString>

// The tables of the special item lists, which the venue's schema does not carry: each is made by
// a guarded statement, run when a window that reads it opens, that creates it only when missing.
namespace SpecialListTables {

// SpecialFood: the high-end drinks (SF_FoodType 0) and atmosphere props (1) among the items.
QString specialFoodSql();
// SpecialHuoPin: the activity goods (SHP_HuoPinType 0) among the stock goods.
QString specialGoodsSql();

} // namespace SpecialListTables
