#pragma once

#include <QString>

namespace db {
class Connection;
}

// Recomputes one bill's performance figures from its lines: the member-card commission figures
// of its card payment lines and the bill's card totals, its costs, its non-commissioned
// consumption, its performance amount MT_TiChengJinE (0 when the bill earns no commission) and
// its performance ratio MT_TiChengRate. `isHistory` chooses His_Master/His_Folio over
// Master/Folio. Everything is written in one transaction, or as part of the caller's when one is
// open (the pay-way change calls it inside its own). A bill that does not exist updates nothing.
// Raises db::DbError.
void RecalcBillPerformance(db::Connection &connection, const QString &masterId, bool isHistory);
// The same on the shared connection.
void RecalcBillPerformance(const QString &masterId, bool isHistory);

// Recomputes a bill's cash commissions, order group by order group (the lines without a group
// too), and then its performance, which deducts them: all in one transaction, or as part of the
// caller's. Raises db::DbError.
void RecalcBillCommissionsAndPerformance(db::Connection &connection, const QString &masterId, bool isHistory);
