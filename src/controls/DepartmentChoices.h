#pragma once

#include "controls/QueryFilter.h"

namespace db {
class Connection;
}

namespace controls {

// A department's name in a department list: indented by 2 × level − 2 full stops, so a top
// department (level 1) has none and a level-2 department two.
QString dottedDepartmentName(const QString &name, int level);

// The departments of RS_BuMen in the order the server returns them, each shown dotted by its
// level with its BM_NO as the code. Raises DbError.
QList<FilterChoice> loadDepartmentChoices(db::Connection &connection);

} // namespace controls
