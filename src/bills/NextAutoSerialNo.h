#pragma once

#include <QString>

namespace db {
class Connection;
}

// The gift entry's running numbers ("FOLIOGROUPID" for package groups, "INPUTGROUPID" for one
// save), drawn from the project's one atomic counter. A number that cannot be drawn answers 0,
// as does an empty key; the caller goes on with it.
int NextAutoSerialNo(db::Connection &connection, const QString &key);
