#pragma once

#include <QString>

namespace db {

// Appends a non-negative whole number in decimal, filled on the left with zeros to `width`
// characters: the fields of dates and times, written for every cell of a month's rows without a
// QString::number each.
inline void appendPaddedNumber(QString &out, int value, int width)
{
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 12);
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}

} // namespace db
