/*
 * Runs a UDP and a TCP socket on one address. Datagrams with the discover code are answered and
 * their senders remembered for later "202" messages; accepted connections go to VenueStreamSession
 * objects, and the note functions record how each stream request proceeds. start() has to succeed
 * before anything is exchanged. m_mutex guards the streams, length words, served requests and
 * clients, but not the sockets or options; the log does its own locking.
 */
#include "venue-server/VenueServer.h"

#include "core/ClientInfoRec.h"
#include "core/MainServerProtocol.h"
#include "venue-server/VenueStreamSession.h"

#include <QMutexLocker>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

namespace {

// A UDP port free on every address: bound without sharing on all addresses, nothing else can
// hold it. The probe is closed at once, and the server and the console then share the port.
quint16 freeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::AnyIPv4, 0))
        return 0;
    return probe.localPort();
}

QString endpoint(const QHostAddress &address, quint16 port)
{
    return QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

} // namespace

VenueServer::VenueServer(QObject *parent)
    : QObject(parent)
{
}

VenueServer::~VenueServer() = default;

bool VenueServer::start(const VenueServerOptions &options)
{
    m_options = options;
    m_errorString.clear();
    // Port 0 is replaced before binding, so that udpPort() and the log give the real number.
    if (m_options.udpPort == 0)
        m_options.udpPort = freeUdpPort();

    m_udp = new QUdpSocket(this);
    if (!m_udp->bind(m_options.bindAddress, m_options.udpPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        m_errorString = QStringLiteral("UDP %1: %2").arg(endpoint(m_options.bindAddress, m_options.udpPort), m_udp->errorString());
        return false;
    }
    connect(m_udp, &QUdpSocket::readyRead, this, &VenueServer::readDatagrams);

    m_tcp = new QTcpServer(this);
    if (!m_tcp->listen(m_options.bindAddress, m_options.tcpPort)) {
        m_errorString = QStringLiteral("TCP %1: %2").arg(endpoint(m_options.bindAddress, m_options.tcpPort), m_tcp->errorString());
        return false;
    }
    // With port 0 the system picks the port in listen(), so the actual one is read back for
    // tcpPort() and the log.
    m_options.tcpPort = m_tcp->serverPort();
    connect(m_tcp, &QTcpServer::newConnection, this, &VenueServer::acceptConnections);
    m_log.append(QStringLiteral("LISTEN udp=%1 tcp=%2")
                     .arg(endpoint(m_options.bindAddress, m_options.udpPort), endpoint(m_options.bindAddress, m_options.tcpPort)));
    return true;
}

void VenueServer::setStream(const QString &name, const QByteArray &data)
{
    QMutexLocker lock(&m_mutex);
    m_streams.insert(name, data);
}

void VenueServer::setLengthWord(const QString &name, qint32 lengthWord)
{
    QMutexLocker lock(&m_mutex);
    m_lengthWords.insert(name, lengthWord);
}

// Takes no lock here, since setStream() locks m_mutex and a QMutex can't be locked twice by one
// thread.
void VenueServer::setRecord(const TClientInfoRec &record)
{
    setStream(QString::fromLatin1(MainServerProtocol::kStreamClientInfo), record.toBytes());
}

VenueServer::StreamContent VenueServer::streamContent(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    StreamContent content;
    content.data = m_streams.value(name);
    // Without an override the length is the data's size: 3000 bytes give 3000, an unknown name
    // gives 0. An override of 5000 changes only the length word; the data stays at 3000 bytes.
    content.lengthWord = m_lengthWords.value(name, qint32(content.data.size()));
    return content;
}

QList<VenueServer::ServedStream> VenueServer::servedStreams() const
{
    QMutexLocker lock(&m_mutex);
    return m_served;
}

QList<QPair<QHostAddress, quint16>> VenueServer::clients() const
{
    QMutexLocker lock(&m_mutex);
    return m_clients;
}

void VenueServer::send202(const QHostAddress &to, quint16 port)
{
    // The UDP socket may only be used in the server's thread, so a call from another thread is run
    // there and waited for. That thread must be running its event loop and must not be waiting for
    // the caller, or both hang.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, to, port] { send202(to, port); }, Qt::BlockingQueuedConnection);
        return;
    }
    sendDatagram(QByteArray(MainServerProtocol::kDatabaseReadyCode), to, port);
}

void VenueServer::send202ToClients()
{
    // clients() returns a copy, so m_mutex is free while sending. Holding it here could deadlock:
    // send202() may wait for the server's thread while that thread waits for the mutex in
    // readDatagrams().
    for (const auto &client : clients())
        send202(client.first, client.second);
}

// The returned index is the handle for notePieceSent() and noteAcknowledgement(), which don't
// check it. It stays valid because entries are only appended.
int VenueServer::noteRequest(const QString &name, qint32 lengthWord)
{
    m_log.append(QStringLiteral("TCP-REQUEST %1 length=%2").arg(name).arg(lengthWord));
    QMutexLocker lock(&m_mutex);
    ServedStream served;
    served.name = name;
    served.lengthWord = lengthWord;
    // A length of zero or less has no pieces to acknowledge, so the request counts as complete at
    // once.
    served.complete = lengthWord <= 0;
    m_served.append(served);
    return int(m_served.size() - 1);
}

void VenueServer::notePieceSent(int index)
{
    QMutexLocker lock(&m_mutex);
    ++m_served[index].piecesSent;
}

void VenueServer::noteAcknowledgement(int index, bool empty, bool complete)
{
    // The line is built under the lock because it reads the entry, but logged after it, so that
    // file output doesn't hold up other threads. Its number counts both kinds: a bad
    // acknowledgement after two good ones is logged with 3.
    QString line;
    {
        QMutexLocker lock(&m_mutex);
        ServedStream &served = m_served[index];
        if (empty)
            ++served.acknowledgements;
        else
            ++served.badAcknowledgements;
        served.complete = complete;
        line = QStringLiteral("%1 %2 %3").arg(empty ? QStringLiteral("TCP-ACK") : QStringLiteral("TCP-BAD-ACK"), served.name).arg(served.acknowledgements + served.badAcknowledgements);
    }
    m_log.append(line);
}

void VenueServer::readDatagrams()
{
    // Reads until nothing is pending, since readyRead is not emitted again while datagrams are
    // left unread.
    while (m_udp->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp->receiveDatagram();
        if (!datagram.isValid())
            continue;
        const QHostAddress sender = datagram.senderAddress();
        const quint16 port = quint16(datagram.senderPort());
        m_log.append(QStringLiteral("UDP-RECV %1 %2").arg(endpoint(sender, port), QString::fromLatin1(datagram.data())));
        // Only the leading code is compared, so text after it does no harm. Other datagrams are
        // logged but get no answer.
        if (datagram.data().left(MainServerProtocol::kCodeLength) != MainServerProtocol::kDiscoverCode)
            continue;
        {
            // A console that asks again is answered again but listed once; the same address with
            // another port is a new client.
            QMutexLocker lock(&m_mutex);
            const QPair<QHostAddress, quint16> client(sender, port);
            if (!m_clients.contains(client))
                m_clients.append(client);
        }
        sendDatagram(QByteArray(MainServerProtocol::kServerAnnounceCode), sender, port);
    }
}

void VenueServer::sendDatagram(const QByteArray &data, const QHostAddress &to, quint16 port)
{
    // Before start() there is no socket, and the datagram is neither sent nor logged.
    if (!m_udp)
        return;
    m_udp->writeDatagram(data, to, port);
    m_log.append(QStringLiteral("UDP-SEND %1 %2").arg(endpoint(to, port), QString::fromLatin1(data)));
}

void VenueServer::acceptConnections()
{
    // Several connections may be waiting when the signal arrives, so they are taken until none is
    // left.
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        m_log.append(QStringLiteral("TCP-ACCEPT %1").arg(endpoint(socket->peerAddress(), socket->peerPort())));
        new VenueStreamSession(socket, this);
    }
}
