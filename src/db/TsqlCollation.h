#pragma once

#include <QString>
#include <QStringView>

namespace db {

// Text comparison as SQL Server's usual case-insensitive collation does it: letters compare
// by their simple case folding, and trailing blanks are ignored.
class TsqlCollation
{
public:
    // Compares two UTF-8 texts; the NOCASE collation of the embedded engine.
    static int compareUtf8(const char *a, int aLength, const char *b, int bLength);
    static int compare(QStringView a, QStringView b);
    // Position of `needle` in `haystack` at or after `from`, ignoring case; -1 when absent.
    static qsizetype indexOf(QStringView haystack, QStringView needle, qsizetype from = 0);
    // Every occurrence of `needle` (ignoring case) replaced by `replacement`.
    static QString replace(QStringView text, QStringView needle, QStringView replacement);
};

} // namespace db
