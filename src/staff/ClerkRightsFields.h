#pragma once

#include "personnel/PersonnelFileFields.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The rights and limits of a staff member (`Clerk`) as the rights review shows them: one field
// per shown column, in the form's order, with its group and tab.
const QList<PersonnelField> &ClerkRightsFields();

// The month gift limit a base amount gives a staff member: the base made whole (halves up)
// plus the allowance added in the gift period of `businessDate` (ClerkAddFree rows of the staff
// member flagged "C" or "Y" and not cancelled). Reads only; raises DbError.
double ClerkMonthFreeLimit(db::Connection &connection, const QString &clerkNo, double base, const QDate &businessDate,
                           int resetDay);
// The statement summing that allowance for one staff member and period text ("20243").
QString ClerkAddFreeSql(const QString &clerkNo, const QString &period);
