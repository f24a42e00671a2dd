#include "core/Money.h"

#include <QString>
#include <cmath>

namespace {

// `value` rounded half away from zero after dropping what lies beyond 15 significant digits, the
// digits a double holds of a decimal amount.
double roundDecimal(double value)
{
    if (!std::isfinite(value))
        return value;
    const double decimal = QString::number(value, 'g', 15).toDouble();
    const double rounded = std::round(decimal);
    return rounded == 0 ? 0.0 : rounded;
}

} // namespace

qint64 MoneyCents(double amount)
{
    return qint64(roundDecimal(amount * 100.0));
}

double RoundToCent(double amount)
{
    return roundDecimal(amount * 100.0) / 100.0;
}

bool SameMoney(double a, double b)
{
    return MoneyCents(a) == MoneyCents(b);
}

double RoundToMoneyScale(double amount)
{
    return roundDecimal(amount * 10000.0) / 10000.0;
}
