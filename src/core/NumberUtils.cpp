#include "core/NumberUtils.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

int RoundHalfUp(double value)
{
    const double truncated = std::trunc(value);
    // The difference is exact for every finite double, so 2.5 and 2.4999999999999996 are told apart.
    const double result = value - truncated >= 0.5 ? truncated + 1.0 : truncated;
    // NaN fails both comparisons; infinities fall outside the range.
    if (!(result >= std::numeric_limits<int>::min() && result <= std::numeric_limits<int>::max()))
        throw std::range_error("RoundHalfUp: " + std::to_string(value) + " is outside the 32-bit range");
    return static_cast<int>(result);
}
