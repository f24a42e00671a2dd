#include "core/Crc16.h"

#include <array>

namespace {

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        table[i] = static_cast<quint16>(crc);
    }
    return table;
}

constexpr std::array<quint16, 256> kTable = makeTable();

} // namespace

void Crc16Update(const void *data, quint16 length, quint16 &crc)
{
    Crc16Update(QByteArrayView(static_cast<const char *>(data), length), crc);
}

void Crc16Update(QByteArrayView data, quint16 &crc)
{
    quint16 value = crc;
    for (char c : data)
        value = kTable[(value ^ static_cast<quint8>(c)) & 0xFF] ^ (value >> 8);
    crc = value;
}
