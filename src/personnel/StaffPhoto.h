#pragma once

#include <QByteArray>
#include <QImage>
#include <QVariant>

// The photo of a personnel file (RS_DangAn.DA_Photo): a Windows bitmap when the blob starts with
// "BM", else a JPEG image. NULL, an empty blob and bytes that do not decode give a null image,
// which a picture shows as cleared.
QImage DecodeStaffPhoto(const QVariant &blob);
