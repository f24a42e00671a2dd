#pragma once

#include <QString>

namespace db {

// A Unicode text literal, N'…' with single quotes doubled, for texts that may hold Chinese.
QString sqlNText(const QString &value);

// LIKE operands that match a value literally: the pattern as a quoted N'…' literal followed by
// " ESCAPE '\'", with "%", "_", "[" and "\" in the value escaped, so that neither engine reads
// them as wildcards or character classes. sqlLikeContains("A_1") matches "xA_1y" but not "AB1";
// sqlLikePrefix("01") matches "01" and "0102".
QString sqlLikeContains(const QString &value);
QString sqlLikePrefix(const QString &value);

} // namespace db
