#pragma once

#include <QString>

// Conditions the reservation statements share. They name a bill MT, its room R and the bill's
// table-ticket records GGD as the statements join them.
namespace statistics {

// A bill that counts as a room: a new opening (not a continued bill) of a room counted in the sales.
inline const QString CountedRoom = QStringLiteral("IsNull(MT.MT_ContinueConsume,0)=0 And R.R_CountSales=1");

// A bill without a credited person: the room counts as the reserving clerk's own.
inline const QString NoCredited = QStringLiteral("IsNull(MT.MT_RewardClerkNo,'')=''");

// A valid table-ticket record of a hostess at the table or gone from it (no fine).
inline const QString TicketRecords = QStringLiteral("GGD.GGD_State In (1,2) And GGD.GGD_CancelFlag=0");

} // namespace statistics
