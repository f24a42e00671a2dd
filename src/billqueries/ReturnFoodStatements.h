#pragma once

#include <QDate>
#include <QString>

// The returned-item queries of one business day: a returned item is a bill line with a negative
// quantity. The summary lists each bill with returns (as positive quantities and amounts, price
// times quantity before discount); the detail lists the returned lines of one bill. The current
// day reads Master/Folio, a closed day His_Master/His_Folio.
namespace ReturnFoodStatements {

// The room kinds of the filter: all rooms, KTV rooms (R_RoomType 0) or bar tables (1).
enum class RoomKind { All, Ktv, Bar };

// The per-bill summary; `day` is read only for the history tables.
QString totals(bool history, RoomKind kind, const QDate &day = {});
// The returned lines of one bill, oldest first.
QString lines(bool history, const QString &billId);

} // namespace ReturnFoodStatements
