#include "core/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 128> makeDecodeTable()
{
    std::array<int, 128> table{};
    for (int &v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 128> kDecodeTable = makeDecodeTable();

int sextet(QChar c)
{
    const char16_t u = c.unicode();
    return u < kDecodeTable.size() ? kDecodeTable[u] : -1;
}

} // namespace

QString Base64Encode(QByteArrayView bytes)
{
    // EVP_EncodeBlock writes no line breaks; it takes an int count, so long input goes in
    // pieces whose length is a multiple of three.
    constexpr qsizetype kChunk = 3 * 1024;
    QByteArray out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    unsigned char buffer[kChunk / 3 * 4 + 1];
    for (qsizetype pos = 0; pos < bytes.size(); pos += kChunk) {
        const qsizetype length = std::min(kChunk, bytes.size() - pos);
        const int written = EVP_EncodeBlock(buffer, reinterpret_cast<const unsigned char *>(bytes.data() + pos),
                                            static_cast<int>(length));
        out.append(reinterpret_cast<const char *>(buffer), written);
    }
    return QString::fromLatin1(out);
}

QByteArray Base64Decode(QStringView text)
{
    if (text.endsWith(u'='))
        text.chop(1);
    if (text.endsWith(u'='))
        text.chop(1);

    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 2);
    qsizetype i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        const int value = int(unsigned(sextet(text[i])) << 18) | int(unsigned(sextet(text[i + 1])) << 12)
                          | int(unsigned(sextet(text[i + 2])) << 6) | sextet(text[i + 3]);
        out += static_cast<char>((value >> 16) & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
        out += static_cast<char>(value & 0xFF);
    }
    const qsizetype rest = text.size() - i;
    if (rest == 2) {
        const int value = int(unsigned(sextet(text[i])) << 18) | int(unsigned(sextet(text[i + 1])) << 12);
        out += static_cast<char>((value >> 16) & 0xFF);
    } else if (rest == 3) {
        const int value = int(unsigned(sextet(text[i])) << 18) | int(unsigned(sextet(text[i + 1])) << 12)
                          | int(unsigned(sextet(text[i + 2])) << 6);
        out += static_cast<char>((value >> 16) & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    }
    return out;
}
