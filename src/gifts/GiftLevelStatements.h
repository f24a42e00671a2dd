#pragma once

#include <QString>

// The gift entry's statements for a manager bound to a gift level: the item types that hold an
// item of the manager's level, and the level's items with their price at the bill's price list.
// The level is reached through plain joins one after the other (item, level item, level set,
// level, manager), which both engines read the same way.
namespace GiftLevelStatements {

// The mode filter of a stored-wine gift: drinks only, no packages; empty for a manager gift.
QString storedWineFilter();
QString foodTypes(const QString &freeClerkNo, const QString &modeFilter);
// `priceColumn` comes from GiftPriceColumn (FD_Price1 ... FD_Price8), never from free text.
QString foods(const QString &priceColumn, const QString &freeClerkNo, const QString &modeFilter);

} // namespace GiftLevelStatements
