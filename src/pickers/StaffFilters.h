#pragma once

#include "db/Dataset.h"

#include <QString>

// The client-side filters of the staff picker's list (the rows of its staff query).
namespace staff_filters {

// Staff of a department and of every department below it: "DA_BuMenBianHao Like '<code>%'".
db::Dataset::FilterPredicate department(const QString &departmentCode);

// Staff whose name pinyin starts with `namePinyin` and whose stage-name pinyin starts with
// `aliasPinyin` ("DA_XingMingPinYin Like '<name>*'", "DA_YiMingPinYin Like '<alias>*'"), an
// empty text setting no condition; answers an empty predicate when both are empty. The letters
// compare without regard to case. A personnel file whose pinyin column is empty is matched by
// the initials of the name (GetPinyinInitials).
db::Dataset::FilterPredicate pinyin(const QString &namePinyin, const QString &aliasPinyin);

} // namespace staff_filters
