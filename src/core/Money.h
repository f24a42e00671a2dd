#pragma once

#include <QtGlobal>

// Money amounts are held as doubles rounded to the cent after every step, and compared in whole
// cents: a double carries every cent of the venue's amounts exactly enough, where a
// single-precision number loses cents from 131072 up.

// The amount in whole cents, rounded half away from zero on its decimal value (the binary
// noise of a sum such as 1.005 is dropped before rounding, so 1.005 gives 101).
qint64 MoneyCents(double amount);
// The amount rounded to the cent (never "-0").
double RoundToCent(double amount);
// Whether two amounts are the same money to the cent.
bool SameMoney(double a, double b);
// A figure at the scale of a money column, four decimals (commission figures), rounded the same
// way.
double RoundToMoneyScale(double amount);
