#include "devices/ReadIntervalFramer.h"

ReadIntervalFramer::ReadIntervalFramer(QObject *parent, int intervalMs)
    : QObject(parent)
{
    m_silence.setSingleShot(true);
    m_silence.setTimerType(Qt::PreciseTimer);
    m_silence.setInterval(intervalMs);
    connect(&m_silence, &QTimer::timeout, this, &ReadIntervalFramer::deliver);
}

void ReadIntervalFramer::append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_burst += bytes;
    while (m_burst.size() >= kBufferSize) {
        const QByteArray full = m_burst.left(kBufferSize);
        m_burst.remove(0, kBufferSize);
        emit burstReceived(full);
    }
    if (m_burst.isEmpty())
        m_silence.stop();
    else
        m_silence.start();
}

void ReadIntervalFramer::clear()
{
    m_silence.stop();
    m_burst.clear();
}

void ReadIntervalFramer::deliver()
{
    if (m_burst.isEmpty())
        return;
    const QByteArray burst = m_burst;
    m_burst.clear();
    emit burstReceived(burst);
}
