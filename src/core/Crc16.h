#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// CRC-16/ARC (reflected polynomial 0xA001, start 0, no final XOR), the check value of wrapped
// report designs. "123456789" gives 0xBB3D.

// Feeds length bytes at data into the running check value crc.
void Crc16Update(const void *data, quint16 length, quint16 &crc);
// Feeds all bytes of data into the running check value crc.
void Crc16Update(QByteArrayView data, quint16 &crc);
