#include "core/AesText.h"

#include "core/GbkText.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kBlockSize = 16;
constexpr qsizetype kLengthFieldSize = 8;

QByteArray aesKey(const QString &keyText)
{
    QByteArray key = toGbk(keyText).left(kBlockSize);
    key.append(QByteArray(kBlockSize - key.size(), '\0'));
    return key;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// AES-128 in ECB mode over whole blocks, without padding.
QByteArray runCipher(QByteArrayView data, const QString &keyText, bool encrypt)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    const QByteArray key = aesKey(keyText);
    if (!ctx
        || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr,
                             reinterpret_cast<const unsigned char *>(key.constData()), nullptr, encrypt ? 1 : 0)
               != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw AesTextError("AES cipher could not be set up");

    QByteArray out(data.size() + kBlockSize, Qt::Uninitialized);
    auto *outBytes = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char *>(data.data()),
                         static_cast<int>(data.size()))
            != 1
        || EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        throw AesTextError("AES cipher failed");
    out.truncate(written + finalWritten);
    return out;
}

} // namespace

QByteArray HexTextToBytes(QStringView hexText)
{
    QByteArray bytes;
    bytes.reserve((hexText.size() + 1) / 2);
    for (qsizetype i = 0; i < hexText.size(); i += 2) {
        const int high = hexValue(hexText[i]);
        const int low = i + 1 < hexText.size() ? hexValue(hexText[i + 1]) : 0;
        if (high < 0 || low < 0)
            throw AesTextError("text is not hexadecimal");
        bytes += static_cast<char>(i + 1 < hexText.size() ? high * 16 + low : high);
    }
    return bytes;
}

QByteArray AesDecryptHexText(QStringView hexText, const QString &keyText)
{
    const QByteArray bytes = HexTextToBytes(hexText);
    if (bytes.size() < kLengthFieldSize)
        throw AesTextError("encrypted text has no length field");
    const QByteArrayView cipher = QByteArrayView(bytes).sliced(kLengthFieldSize);
    if (cipher.isEmpty() || cipher.size() % kBlockSize != 0)
        throw AesTextError("encrypted text is not made of whole cipher blocks");
    return runCipher(cipher, keyText, false);
}

QString AesEncryptHexText(QByteArrayView plain, const QString &keyText)
{
    QByteArray lengthField(kLengthFieldSize, '\0');
    quint64 length = static_cast<quint64>(plain.size());
    for (qsizetype i = 0; i < kLengthFieldSize; ++i, length >>= 8)
        lengthField[i] = static_cast<char>(length & 0xFF);

    QByteArray padded = plain.toByteArray();
    const qsizetype blocks = std::max<qsizetype>(1, (padded.size() + kBlockSize - 1) / kBlockSize);
    padded.append(QByteArray(blocks * kBlockSize - padded.size(), '\0'));
    return QString::fromLatin1((lengthField + runCipher(padded, keyText, true)).toHex().toUpper());
}
