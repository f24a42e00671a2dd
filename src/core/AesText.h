#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <stdexcept>

// AES-128 of hex texts, as used for the database credential in the venue record: an 8-byte
// length field written by the encrypting side, then ECB cipher blocks, all written in hex. The
// key is the GBK bytes of a key text, filled up with zero bytes to 16 (cut at 16 when longer).

// Raised for a hex text that cannot be decrypted.
class AesTextError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The bytes written in a hex text: every two characters (either case) give one byte, a last
// single character is read alone. Throws AesTextError on a character that is not hexadecimal.
QByteArray HexTextToBytes(QStringView hexText);

// All decrypted bytes, including the zero bytes that fill the last block (callers trim them).
// Throws AesTextError on text that is not hexadecimal, on fewer than 8 bytes, and when the
// bytes after the length field are none or not a multiple of 16.
QByteArray AesDecryptHexText(QStringView hexText, const QString &keyText);

// The inverse, for tools and tests: the 8-byte little-endian length of plain, then plain filled
// up with zero bytes to whole blocks (at least one) and encrypted, in upper-case hex.
QString AesEncryptHexText(QByteArrayView plain, const QString &keyText);
