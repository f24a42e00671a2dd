#pragma once

// Rounding of amounts to whole numbers as the money and gift-limit figures use it.

// Truncates toward zero, then adds 1 when the dropped fraction is 0.5 or more: 2.5 gives 3 and
// 2.49 gives 2. A negative value is only truncated (-0.5 and -2.7 give 0 and -2), matching the
// figures the other stations of the venue write. Throws std::range_error when the value is not a
// number or the result does not fit a 32-bit integer.
int RoundHalfUp(double value);
