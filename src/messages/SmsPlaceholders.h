#pragma once

#include <QList>
#include <QString>
#include <utility>

// A placeholder of a composed message ("[G]") and the text that replaces it.
using SmsPlaceholderValue = std::pair<QString, QString>;

// The typed text with the first occurrence of each placeholder replaced where it stands in the
// typed text: a value put in earlier is never searched again (a guest named "王[SR]五" keeps
// his name), later occurrences stay as typed, and nothing is cut. A placeholder whose value is
// null stays as typed.
QString FillSmsPlaceholders(const QString &typed, const QList<SmsPlaceholderValue> &values);
