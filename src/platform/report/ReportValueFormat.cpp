#include "platform/report/ReportValueFormat.h"

#include "db/NumberTypes.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>

namespace {

bool isNumberFormat(const QString &format)
{
    if (format.isEmpty())
        return false;
    bool digit = false;
    for (QChar c : format) {
        if (c == u'0' || c == u'#')
            digit = true;
        else if (c != u',' && c != u'.')
            return false;
    }
    return digit && format.count(u'.') <= 1;
}

bool toNumber(const QVariant &value, double &number)
{
    bool ok = false;
    if (db::isNumberType(value.typeId())) {
        number = value.toDouble(&ok);
        return ok;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&ok);
        return ok;
    default:
        return false;
    }
}

QString formatNumber(double number, const QString &format)
{
    const int point = format.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(format.size() - point - 1);
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(number) * scale < 0.5)
        number = 0; // no "-0.00"
    QLocale locale(QLocale::C);
    locale.setNumberOptions(format.contains(u',') ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    return locale.toString(number, 'f', decimals);
}

QString plainNumber(double number)
{
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

QDateTime toDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(2000, 1, 1), value.toTime());
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        for (const QString &pattern : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-ddThh:mm:ss"),
                                       QStringLiteral("yyyy-MM-dd hh:mm"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime parsed = QDateTime::fromString(text, pattern);
            if (parsed.isValid())
                return parsed;
        }
        const QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
        if (time.isValid())
            return QDateTime(QDate(2000, 1, 1), time);
        return {};
    }
    default:
        return {};
    }
}

} // namespace

QString FormatReportValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (isNumberFormat(format)) {
        double number = 0;
        if (toNumber(value, number))
            return formatNumber(number, format);
    } else if (!format.isEmpty()) {
        const QDateTime dateTime = toDateTime(value);
        if (dateTime.isValid())
            return dateTime.toString(format);
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QByteArray:
    case QMetaType::QImage:
    case QMetaType::QPixmap:
        return QString();
    default:
        return value.toString();
    }
}
