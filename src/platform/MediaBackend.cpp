#include "platform/MediaBackend.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QtGlobal>

void pinMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

bool hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}
