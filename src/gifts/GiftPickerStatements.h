#pragma once

#include "gifts/GiftSaveInput.h"

#include <QString>

// The statements behind the gift entry's two grids: the item types and the items a manager may
// give on a room, by gift mode. A manager bound to a gift level is offered the items of his
// level (gift-only items included); anyone else the items for sale on the room: open to every
// room, to the room's kind, or to a room list that holds the room. Stored-wine gifts offer
// drinks only and no packages.
namespace GiftPickerStatements {

// " And (FD_WineType=1 Or ...) And (FD_IfPack=0) " for a stored-wine gift, else empty.
QString modeFilter(GiftMode mode);

// The item types: those holding an item of the manager's level when `limitFreeLevel`, else
// every type in its display order.
QString typesSql(GiftMode mode, bool limitFreeLevel, const QString &freeClerkNo);

// The items, with the bill's price column `priceColumn` ("FD_Price1" ... "FD_Price8", checked
// by the caller) selected as FD_Price. `roomType` is the room's R_RoomType.
QString foodsSql(GiftMode mode, bool limitFreeLevel, const QString &freeClerkNo, const QString &priceColumn,
                 const QString &roomNo, int roomType);

} // namespace GiftPickerStatements
