#include "platform/report/PictureBytes.h"

#include <QIODevice>
#include <QtEndian>

namespace PictureBytes {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
// Length, type and CRC around a chunk's data.
constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kChunkCrcSize = 4;
// The PNG format's own bound on a chunk's length.
constexpr quint32 kMaxChunkLength = 0x7fffffff;

bool startsWithSignature(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray::fromRawData(kPngSignature, kSignatureSize));
}

bool isTextChunk(const QByteArray &type)
{
    return type == "tEXt" || type == "zTXt" || type == "iTXt";
}

// The PNG stream without its text chunks; empty when a chunk reaches beyond the bytes or the
// end chunk is missing.
QByteArray withoutTextChunks(const QByteArray &png)
{
    QByteArray out = png.left(kSignatureSize);
    qsizetype at = kSignatureSize;
    while (png.size() - at >= kChunkHeaderSize + kChunkCrcSize) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const qsizetype room = png.size() - at - kChunkHeaderSize - kChunkCrcSize;
        if (length > kMaxChunkLength || qsizetype(length) > room)
            return {};
        const QByteArray type = png.mid(at + 4, 4);
        const qsizetype chunkSize = kChunkHeaderSize + qsizetype(length) + kChunkCrcSize;
        if (!isTextChunk(type))
            out += png.mid(at, chunkSize);
        at += chunkSize;
        if (type == "IEND")
            return out;
    }
    return {};
}

} // namespace

QImage decode(const QByteArray &bytes)
{
    if (!startsWithSignature(bytes))
        return QImage::fromData(bytes);
    const QByteArray png = withoutTextChunks(bytes);
    return png.isEmpty() ? QImage() : QImage::fromData(png, "PNG");
}

QByteArray readPngStream(QIODevice &device)
{
    if (device.isSequential())
        return {}; // what remains of it is unknown, so no declared length can be checked
    QByteArray png = device.read(kSignatureSize);
    if (!startsWithSignature(png))
        return {};
    for (;;) {
        const QByteArray header = device.read(kChunkHeaderSize);
        if (header.size() != kChunkHeaderSize)
            return {};
        const quint32 length = qFromBigEndian<quint32>(header.constData());
        if (length > kMaxChunkLength || qint64(length) + kChunkCrcSize > device.bytesAvailable())
            return {};
        const QByteArray rest = device.read(qint64(length) + kChunkCrcSize);
        if (rest.size() != qsizetype(length) + kChunkCrcSize)
            return {};
        png += header + rest;
        if (header.mid(4, 4) == "IEND")
            return png;
    }
}

} // namespace PictureBytes
