#pragma once

#include "db/ResultSet.h"

#include <QString>
#include <QVariant>

namespace db {

// Display text of field values for grids, footers, exports and prints: numbers with a format
// such as "0", "0.00", "#,##0.00" or "0.##" (sections "positive;negative;zero"), dates as
// "yyyy-MM-dd", date-times as "yyyy-MM-dd hh:mm:ss" or a date format such as "hh:mm", and texts
// that hold a time of day ("21:05:00") under a time format such as "hh:mm".
class DisplayFormat
{
public:
    // A number under a format; an empty format gives up to 15 significant digits. Halves are
    // rounded away from zero on the decimal digits shown ("0.00" makes 2.675 read "2.68").
    static QString formatFloat(double value, const QString &format);

    // The number that formatFloat's text reads as: `value` rounded the same way to the decimal
    // digits the format shows (15 significant digits without a format). An export writes this
    // so that the cells hold what the grid shows, without the stored value's binary noise.
    static double roundAsShown(double value, const QString &format);

    // The text a grid shows for a stored value of a field of `type` ("" for NULL).
    static QString text(const QVariant &value, FieldType type, const QString &format = {});
};

} // namespace db
