#include "db/TsqlConvert.h"

#include <QLocale>
#include <cmath>

namespace db {

QString TsqlConvert::floatText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::asprintf("%.6g", value);
    // The C library writes at least two exponent digits; SQL Server writes three.
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        const QChar sign = text[e + 1];
        QString digits = text.mid(e + 2);
        text = text.left(e + 1) + sign + digits.rightJustified(3, u'0');
    }
    return text;
}

double TsqlConvert::roundHalfAway(double value, int scale)
{
    const double factor = std::pow(10.0, scale);
    // A relative nudge away from zero keeps binary noise (2.675 held as 2.67499…) from
    // rounding toward zero.
    const double scaled = value * factor * (1 + 1e-13);
    return std::round(scaled) / factor;
}

QString TsqlConvert::fixedText(double value, int scale)
{
    const double rounded = roundHalfAway(value, scale);
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', scale);
}

std::optional<qint64> TsqlConvert::parseInteger(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = text.startsWith(u'+') ? text.mid(1).toLongLong(&ok) : text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> TsqlConvert::parseNumber(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    if (text[i] == u'+' || text[i] == u'-')
        ++i;
    bool digits = false;
    while (i < text.size() && text[i].isDigit()) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit()) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (i >= text.size() || !text[i].isDigit())
            return std::nullopt;
        while (i < text.size() && text[i].isDigit())
            ++i;
    }
    if (i != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text.startsWith(u'+') ? text.mid(1) : text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace db
