#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Conversion between Qt text and the GBK byte strings the venue system stores and sends.
QByteArray toGbk(const QString &text);
QString fromGbk(QByteArrayView bytes);
