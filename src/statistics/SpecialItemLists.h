#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The hand-picked lists the drinks statistics and the overall analysis count: items of Food on
// SpecialFood (list 0 high-end drinks, 1 atmosphere props) and stock goods of CK_HuoPin on
// SpecialHuoPin (list 0 activity goods). The tables are not part of the venue schema: the window
// that reads one creates it when it is missing.
namespace specials {

enum SpecialFoodType { HighEndDrinks = 0, AtmosphereProps = 1 };
enum SpecialGoodsType { ActivityGoods = 0 };

// The guarded statements that create the tables when they are missing (and do nothing else).
QString createSpecialFoodTableSql();
QString createSpecialGoodsTableSql();
// Runs them on `connection`. Raise DbError.
void ensureSpecialFoodTable(db::Connection &connection);
void ensureSpecialGoodsTable(db::Connection &connection);

// Adds the items (FD_No) to item list `type`, skipping those already on it and repeats, in the
// order given; all or nothing, in one transaction. Answers how many rows were added. Raises
// DbError (nothing added).
int addSpecialFoods(db::Connection &connection, int type, const QStringList &foodNumbers);
// The same for goods (HP_No as text) on goods list `type`. A number that is no whole number
// raises DbError before anything is written.
int addSpecialGoods(db::Connection &connection, int type, const QStringList &goodsNumbers);

} // namespace specials
