#pragma once

#include <QString>

namespace pickers {

// A person's name wherever staff are listed (rankings, commission reports, hostess and attendance
// lists, their charts and printouts): the name, followed by the staff number in
// brackets when more than one member of staff (RS_DangAn) bears that name, so that two
// "王经理" stand as "王经理(D002)" and "王经理(R206)" in a ranking and in the groups of a bill
// list. `name` and `number` are SQL expressions of the row; a row without a number (a temporary
// reservation, a walk-in) shows its name alone.
QString distinguishedName(const QString &name, const QString &number);

// The same for a person shown by another text than the bare name (a hostess's "name/stage
// name"): `shown`, with the number added when `name` is shared.
QString distinguishedName(const QString &shown, const QString &name, const QString &number);

} // namespace pickers
