#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

// Pictures read from bytes that come from outside the program: a layout's picture, a picture
// field of a report's query, the pictures of a saved report file. The PNG decoder allocates a
// chunk's declared length before it reads the chunk, so a picture that declares more bytes than
// it holds is refused before it is decoded; its text chunks (which a report never shows, and
// which may be compressed to unpack to any size) are left out.
namespace PictureBytes {

// The picture of `bytes` (PNG, JPEG, BMP, ...), or a null image when they hold none.
QImage decode(const QByteArray &bytes);

// The PNG stream starting at the position of a random-access device (a file, a buffer), read up
// to and including its end chunk; empty (with the device somewhere in the stream) when it is
// not a whole PNG stream whose chunks lie within the device.
QByteArray readPngStream(QIODevice &device);

} // namespace PictureBytes
