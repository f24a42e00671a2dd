#pragma once

#include <QString>
#include <QtGlobal>
#include <iterator>

struct sqlite3_value;

namespace db {

// The largest scale an ExactSum (and tsql_sum_numeric) sums exactly: it counts whole units of
// the scale in 64 bits, which still holds sums up to 9.2e9 at this scale.
constexpr int MaxExactSumScale = 9;

// 10 to the power of a scale (0 to MaxExactSumScale), as a double and as a whole number: sums
// and roundings use them for every line of a query.
inline constexpr double ScaleFactors[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
inline constexpr qint64 ScaleFactorsWhole[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
static_assert(std::size(ScaleFactors) == MaxExactSumScale + 1 && std::size(ScaleFactorsWhole) == MaxExactSumScale + 1);

// A SUM over money or numeric(p, s) as SQL Server takes it: money is exact to four decimals
// and numeric to its scale, so the sum counts whole units of the scale (ten-thousandths for
// money) and amounts that cancel give exactly 0. All zero bytes are an empty sum, as the
// engine's aggregate context hands it over.
struct ExactSum
{
    static constexpr int MoneyScale = 4;

    enum class Step { Added, NotANumber, Overflow };

    qint64 units = 0;
    int scale = 0;
    bool any = false; // a value other than NULL was added

    // Adds one value at `scale` (0 to MaxExactSumScale): a number, or text that reads as one.
    // NULL adds nothing.
    Step add(sqlite3_value *value, int scale);
    // The sum in units of one (its units at scale 0 are the whole sum).
    double amount() const;
    // SQL Server's message for a step that failed, summing money or numeric.
    static QString message(Step step, bool money);
};

} // namespace db
