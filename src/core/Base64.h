#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Standard Base64 (RFC 4648 alphabet, "=" fill) of the member cloud service payloads and of
// the stored member balance check.

// The Base64 text of the bytes, on one line without line breaks.
QString Base64Encode(QByteArrayView bytes);

// The bytes of a Base64 text. Up to two trailing "=" are dropped; each group of four characters
// gives three bytes, a final group of three gives two bytes and of two gives one, a single
// leftover character is ignored. Characters outside the alphabet are not rejected: they count
// as the value -1. An empty text gives no bytes.
QByteArray Base64Decode(QStringView text);
