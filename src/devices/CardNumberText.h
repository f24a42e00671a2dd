#pragma once

#include <QByteArray>
#include <QString>

// Card numbers are texts of decimal digits. The swipe reader's bytes keep their digits, in
// order, and lose everything else (sentinels, separators, line ends).
QString CardDigits(const QByteArray &data);

// The number of an M1 card: its 32-bit serial read unsigned, in decimal, left-padded with "0"
// to ten digits.
QString M1CardNumberText(quint32 serial);
