#include "db/ExactSum.h"

#include "db/TsqlConvert.h"

#include <cmath>
#include <sqlite3.h>

namespace db {

ExactSum::Step ExactSum::add(sqlite3_value *value, int scaleOfSum)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return Step::Added;
    scale = scaleOfSum;
    // A whole number (the "Else 0" of most summed cases, a whole amount stored as an integer)
    // whose units stay within a double's exact integers scales exactly as the double path
    // would round it, without the rounding.
    if (type == SQLITE_INTEGER) {
        const qint64 whole = sqlite3_value_int64(value);
        constexpr qint64 ExactInDouble = qint64(1) << 53;
        const qint64 factor = ScaleFactorsWhole[scale];
        if (whole > -ExactInDouble / factor && whole < ExactInDouble / factor) {
            if (__builtin_add_overflow(units, whole * factor, &units))
                return Step::Overflow;
            any = true;
            return Step::Added;
        }
    }
    double amount = 0;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        amount = sqlite3_value_double(value);
    } else if (const auto parsed = TsqlConvert::parseNumber(
                   QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value)))) {
        amount = *parsed;
    } else {
        return Step::NotANumber;
    }
    const double scaled = std::round(amount * ScaleFactors[scale]);
    if (!(std::fabs(scaled) < 9.2e18) || __builtin_add_overflow(units, qint64(scaled), &units))
        return Step::Overflow;
    any = true;
    return Step::Added;
}

double ExactSum::amount() const
{
    return double(units) / ScaleFactors[scale];
}

QString ExactSum::message(Step step, bool money)
{
    if (step == Step::NotANumber)
        return money ? QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax.")
                     : QStringLiteral("Error converting data type varchar to numeric.");
    return QStringLiteral("Arithmetic overflow error converting expression to data type %1.")
        .arg(money ? QStringLiteral("money") : QStringLiteral("numeric"));
}

} // namespace db
