#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The reversible digit form in which operator and member passwords and the venue name are
// stored: a 39-digit key header (start, multiplier and adder keys, themselves scrambled under
// the fixed keys below) followed by three digits per scrambled GBK byte of the text.

// The fixed keys of the key header. Every station that reads or writes the stored data must
// use the same three values.
struct ScramblerKeys
{
    quint16 start;
    quint16 multiplier;
    quint16 adder;
};
inline constexpr ScramblerKeys kScramblerFixedKeys{24571, 40961, 18217};

// The scrambled form of text, with fresh keys taken from the clock.
QString ScrambleText(const QString &text);
// The scrambled form of text with the keys derived from the given moment.
QString ScrambleTextAt(const QString &text, const QDateTime &moment);
// The plain text of a scrambled form; empty for an empty or malformed input. Never throws.
QString UnscrambleText(const QString &text);

// The keyed byte stream: each output byte is the input byte XOR the high byte of the key
// state, and the scrambled byte is fed back into the state, so UnscrambleStep with the same
// keys undoes ScrambleStep. Keys are taken modulo 65536.
QByteArray ScrambleStep(QByteArrayView text, quint32 start, quint32 multiplier, quint32 adder);
QByteArray UnscrambleStep(QByteArrayView text, quint32 start, quint32 multiplier, quint32 adder);

// The decimal text of n left-padded with "0" to width characters; a longer text is unchanged.
QByteArray ZeroPadText(qint64 n, int width);
// Each byte as its three-digit decimal code ("065" for 65), concatenated.
QByteArray BytesToDigits(QByteArrayView bytes);
// The bytes of three-digit decimal codes; empty when the length is not a multiple of three or a
// group is not a decimal byte value (000 to 255).
QByteArray DigitsToBytes(QByteArrayView digits);
