#include "core/TextScrambler.h"

#include "core/GbkText.h"

#include <optional>

namespace {

constexpr qsizetype kKeyHeaderDigits = 39;

QByteArray runStep(QByteArrayView text, quint32 start, quint32 multiplier, quint32 adder, bool scramble)
{
    quint32 key = start & 0xFFFF;
    const quint32 m = multiplier & 0xFFFF;
    const quint32 a = adder & 0xFFFF;
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto in = static_cast<quint8>(text[i]);
        const auto result = static_cast<quint8>(in ^ (key >> 8));
        out[i] = static_cast<char>(result);
        const quint32 scrambled = scramble ? result : in;
        key = ((key + scrambled) * m + a) & 0xFFFF;
    }
    return out;
}

QByteArray scrambleWithFixedKeys(QByteArrayView text)
{
    return ScrambleStep(text, kScramblerFixedKeys.start, kScramblerFixedKeys.multiplier, kScramblerFixedKeys.adder);
}

// A key of the header: its digit codes unscrambled under the fixed keys and read as a number.
std::optional<quint32> readKey(QByteArrayView digits)
{
    const QByteArray bytes = DigitsToBytes(digits);
    if (bytes.isEmpty())
        return std::nullopt;
    const QByteArray text = UnscrambleStep(bytes, kScramblerFixedKeys.start, kScramblerFixedKeys.multiplier,
                                           kScramblerFixedKeys.adder);
    quint32 value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + quint32(c - '0');
    }
    return value;
}

} // namespace

QByteArray ScrambleStep(QByteArrayView text, quint32 start, quint32 multiplier, quint32 adder)
{
    return runStep(text, start, multiplier, adder, true);
}

QByteArray UnscrambleStep(QByteArrayView text, quint32 start, quint32 multiplier, quint32 adder)
{
    return runStep(text, start, multiplier, adder, false);
}

QByteArray ZeroPadText(qint64 n, int width)
{
    QByteArray text = QByteArray::number(n);
    if (text.size() < width)
        text.prepend(QByteArray(width - text.size(), '0'));
    return text;
}

QByteArray BytesToDigits(QByteArrayView bytes)
{
    QByteArray digits;
    digits.reserve(bytes.size() * 3);
    for (char c : bytes)
        digits += ZeroPadText(static_cast<quint8>(c), 3);
    return digits;
}

QByteArray DigitsToBytes(QByteArrayView digits)
{
    if (digits.size() % 3 != 0)
        return {};
    QByteArray bytes;
    bytes.reserve(digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); i += 3) {
        int value = 0;
        for (qsizetype j = i; j < i + 3; ++j) {
            const char c = digits[j];
            if (c < '0' || c > '9')
                return {};
            value = value * 10 + (c - '0');
        }
        if (value > 255)
            return {};
        bytes += static_cast<char>(value);
    }
    return bytes;
}

QString ScrambleText(const QString &text)
{
    return ScrambleTextAt(text, QDateTime::currentDateTime());
}

QString ScrambleTextAt(const QString &text, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    int start = time.msec();
    if (start < 256)
        start += 256;
    const int multiplier = ((date.year() - 1900) * 12 + date.month()) * 30 + date.day() + 11 * start;
    const int adder = (time.hour() * 23 + time.minute()) * 60 + time.second() + 11 * start;

    QByteArray digits = BytesToDigits(scrambleWithFixedKeys(ZeroPadText(start, 3)));
    digits += BytesToDigits(scrambleWithFixedKeys(ZeroPadText(multiplier, 5)));
    digits += BytesToDigits(scrambleWithFixedKeys(ZeroPadText(adder, 5)));
    // The whole text is scrambled, also beyond 255 bytes, so that nothing is lost.
    digits += BytesToDigits(ScrambleStep(toGbk(text), quint32(start), quint32(multiplier), quint32(adder)));
    return QString::fromLatin1(digits);
}

QString UnscrambleText(const QString &text)
{
    if (text.size() < kKeyHeaderDigits)
        return {};
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return {};
    }
    const QByteArray digits = text.toLatin1();
    const QByteArrayView view(digits);
    const std::optional<quint32> start = readKey(view.sliced(0, 9));
    const std::optional<quint32> multiplier = readKey(view.sliced(9, 15));
    const std::optional<quint32> adder = readKey(view.sliced(24, 15));
    if (!start || !multiplier || !adder)
        return {};
    const QByteArray body = DigitsToBytes(view.sliced(kKeyHeaderDigits));
    return fromGbk(UnscrambleStep(body, *start, *multiplier, *adder));
}
