#pragma once

#include "devices/ReadIntervalFramer.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// The serial swipe-card reader `Comm1`: 9600 baud, 8 data bits, no parity, 1 stop bit, XON/XOFF
// flow control both ways, no hardware handshake, DTR and RTS on. Bytes are gathered until the
// line has been quiet for 100 ms, and each such burst is one receive event (ReceiveData): the
// reader sends one card per burst.
class SerialCardReader : public QObject
{
    Q_OBJECT

public:
    explicit SerialCardReader(QObject *parent = nullptr);
    ~SerialCardReader() override;

    // The device of a card-reader port setting. On Windows "COM" followed by the setting. On
    // other systems a setting that is already a device path is taken as it is, and a port
    // number n names the n-th serial port, /dev/ttyS(n-1), as COMn is the n-th port on Windows;
    // anything else names no port (empty).
    static QString PortName(const QString &setting);

    // Opens the port the setting names (StartComm). Answers whether the port is open; DTR and RTS
    // are raised where the port allows it, and a port that refuses them still counts as open.
    bool StartComm(const QString &portSetting);
    // Closes the port and drops a burst not yet delivered (StopComm).
    void StopComm();

    bool isOpen() const { return m_port.isOpen(); }
    QString portName() const { return m_port.portName(); }
    QString errorString() const { return m_port.errorString(); }
    const QSerialPort &port() const { return m_port; }

signals:
    // One burst of received bytes, as the reader sent it.
    void ReceiveData(const QByteArray &buffer);

private:
    void readAvailable();
    void portError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    ReadIntervalFramer m_framer;
};
