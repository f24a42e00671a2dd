#include "devices/CardNumberText.h"

QString CardDigits(const QByteArray &data)
{
    QString digits;
    digits.reserve(data.size());
    for (const char c : data) {
        if (c >= '0' && c <= '9')
            digits += QLatin1Char(c);
    }
    return digits;
}

QString M1CardNumberText(quint32 serial)
{
    return QStringLiteral("%1").arg(serial, 10, 10, QLatin1Char('0'));
}
