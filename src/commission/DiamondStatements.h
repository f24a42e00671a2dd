#pragma once

#include "commission/BeginDateTables.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The diamond reports: diamond items (FD_DianZuanFlag=1) bought for promoters, counted by the
// promoter's department (a pivot column per department) or by promoter. Every line of a diamond
// item counts; returned quantities reduce the sums.
namespace DiamondStatements {

struct Scope
{
    BeginDateTables bills;
    QString itemNo;         // a diamond item, or empty for all
    QString departmentCode; // ranking: the department and those below it, or empty for all
};

// A department column of the summary: its alias in the statement ("[N_<caption>_Y]", made fit
// by controls::bandedAlias), the field name it gives, its caption and its code.
struct DepartmentColumn
{
    QString alias;
    QString field;
    QString caption;
    QString code;
};

// The departments whose diamond total in the scope is above 0, by code. Captions are
// the department names; a name that an earlier column already shows gets its code added, so
// that twins keep their own columns.
QList<DepartmentColumn> departmentColumns(db::Connection &connection, const Scope &scope);

// One row per business date: "N_日期_N" and a summed column per department.
QString summary(const Scope &scope, const QList<DepartmentColumn> &columns);

// One row per promoter, "N_促销人_N" and "N_点钻数_Y", ordered by the sum.
QString ranking(const Scope &scope, bool highestFirst);

} // namespace DiamondStatements
