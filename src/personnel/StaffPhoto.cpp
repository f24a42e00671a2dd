#include "personnel/StaffPhoto.h"

QImage DecodeStaffPhoto(const QVariant &blob)
{
    if (blob.isNull())
        return QImage();
    const QByteArray bytes = blob.toByteArray();
    if (bytes.isEmpty())
        return QImage();
    const char *format = bytes.startsWith("BM") ? "BMP" : "JPEG";
    return QImage::fromData(bytes, format);
}
