#pragma once

#include <QString>
#include <QVariant>

// The text a layout shows for a value. `format` is a number format ("0", "0.00", "#,##0.00":
// decimals after the point, group separators when it has a comma) or a date and time format
// ("yyyy-MM-dd", "hh:mm"); without a format the value's plain text (whole numbers without
// decimals, dates as "yyyy-MM-dd", date-times as "yyyy-MM-dd hh:mm:ss").
QString FormatReportValue(const QVariant &value, const QString &format);
