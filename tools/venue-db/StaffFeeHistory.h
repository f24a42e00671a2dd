#pragma once

#include <QDate>

namespace db {
class Connection;
}

struct StaffFeeHistoryCounts
{
    int feeLines = 0;
    int refundedLines = 0;
    int fines = 0;
    int paidFines = 0;
    int deviceChecks = 0;
    int sentToRepair = 0;
};

// The internal-fee refund, the staff fines and the device repair list of the demo, after the
// staff history (it reads the generated staff "G001"…): 40 staff in service given a second card
// (DA_CardID2) beside their first, each with fee lines of eight items, charges and amounts owed
// back, some of them refunded under vouchers of the running number "RFYMX_BillID" (whose counter
// is set past them); fines of the last three months, paid and unpaid, a few without an issuing
// manager or reason, and some rewards; device checks of every room over the three months up to
// the business date (the day before it last), one in seven passed on for repair in every repair state. The same date
// always writes the same rows. Raises db::DbError.
StaffFeeHistoryCounts AddStaffFeeHistory(db::Connection &connection, const QDate &businessDate);
