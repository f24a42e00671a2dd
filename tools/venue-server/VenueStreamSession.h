#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class VenueServer;

// One console's TCP connection to the venue server: reads a stream name per line, answers
// with the 4-byte little-endian length and then the stream in pieces of 20481 bytes, sending
// each next piece only after the empty line that acknowledges the previous one.
class VenueStreamSession : public QObject
{
    Q_OBJECT

public:
    VenueStreamSession(QTcpSocket *socket, VenueServer *server);

private:
    void readLines();
    void startStream(const QString &name);
    void sendNextPiece();

    QTcpSocket *m_socket;
    VenueServer *m_server;
    QString m_name;
    QByteArray m_data;
    qint64 m_length = 0;
    qint64 m_sent = 0;
    int m_index = -1;
    bool m_waitingForAck = false;
};
