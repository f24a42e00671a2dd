#pragma once

#include "controls/QueryFilter.h"

#include <QString>

#include <memory>

// What the stored-wine windows share: the storable drinks and the bars that keep stored wine,
// the category, bar and drink boxes, and the texts a line shows for its bottle and its state.
namespace storedwine {

// The categories that hold storable drinks, name first and code second (a fixed list's items).
QString storableCategoriesSql();
// The bars that keep stored wine, name first and code second.
QString storedWineBarsSql();

// "酒水分类:": "(全部类别)", then the categories with storable drinks; the code is FT_No.
controls::QueryFilter categoryFilter(const QString &name);
// A bar box: "(全部吧台)", then the bars that keep stored wine; the code is PFS_No.
// `initialIndex` -1 leaves nothing chosen (which counts as every bar).
controls::QueryFilter barFilter(const QString &name, const QString &caption, int initialIndex = 0);

// The drink a window's "酒水项目:" box holds: the picker's FD_No, kept while the box shows its
// name (empty: every drink).
struct ChosenDrink
{
    QString foodNo;
};

// "酒水项目:": a box that takes no typing; its button opens the storable-drink picker, whose OK
// shows the drink's name and keeps its FD_No in `chosen`, and whose Cancel clears both.
controls::QueryFilter drinkFilter(const QString &name, std::shared_ptr<ChosenDrink> chosen);

// "整瓶" for whole bottles, "开封" for an opened bottle, of the line aliased SW.
QString bottleWordSql();
// The state of the line aliased SW: "充公" before "已取" before "未取".
QString lineStateSql();

} // namespace storedwine
