#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

// Collects received bytes into bursts: a burst ends when no byte has come for the read
// interval (100 ms for the card reader), so that everything a reader sends for one card is
// delivered as one piece. A burst that reaches the buffer size is delivered at once, as a
// full read buffer would be.
class ReadIntervalFramer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalMs = 100;
    static constexpr qsizetype kBufferSize = 4096;

    explicit ReadIntervalFramer(QObject *parent = nullptr, int intervalMs = kDefaultIntervalMs);

    // Adds received bytes to the burst and restarts the silence interval.
    void append(const QByteArray &bytes);
    // Drops what has been collected, without delivering it.
    void clear();
    int intervalMs() const { return m_silence.interval(); }

signals:
    void burstReceived(const QByteArray &burst);

private:
    void deliver();

    QByteArray m_burst;
    QTimer m_silence;
};
