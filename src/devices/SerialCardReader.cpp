#include "devices/SerialCardReader.h"

#include <QDir>

SerialCardReader::SerialCardReader(QObject *parent)
    : QObject(parent)
    , m_framer(this)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialCardReader::readAvailable);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialCardReader::portError);
    connect(&m_framer, &ReadIntervalFramer::burstReceived, this, &SerialCardReader::ReceiveData);
}

SerialCardReader::~SerialCardReader()
{
    StopComm();
}

QString SerialCardReader::PortName(const QString &setting)
{
    const QString text = setting.trimmed();
#ifdef Q_OS_WIN
    return text.isEmpty() ? QString() : QStringLiteral("COM") + text;
#else
    if (text.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(text);
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        return QString();
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
#endif
}

bool SerialCardReader::StartComm(const QString &portSetting)
{
    StopComm();
    const QString name = PortName(portSetting);
    if (name.isEmpty())
        return false;
    m_port.setPortName(name);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    // Qt applies each setting to the open port; XON is 0x11 and XOFF 0x13 as the line
    // discipline has them, and the driver keeps its own buffer limits.
    const bool configured = m_port.setBaudRate(QSerialPort::Baud9600)
                            && m_port.setDataBits(QSerialPort::Data8)
                            && m_port.setParity(QSerialPort::NoParity)
                            && m_port.setStopBits(QSerialPort::OneStop)
                            && m_port.setFlowControl(QSerialPort::SoftwareControl);
    if (!configured) {
        m_port.close();
        return false;
    }
    // A pseudo-terminal or a three-wire adapter has no modem lines: the reader still works.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clearError();
    m_port.clear();
    return true;
}

void SerialCardReader::StopComm()
{
    m_framer.clear();
    if (m_port.isOpen())
        m_port.close();
}

void SerialCardReader::readAvailable()
{
    m_framer.append(m_port.readAll());
}

void SerialCardReader::portError(QSerialPort::SerialPortError error)
{
    // A device that went away keeps signalling; close it instead of spinning on it.
    if (error == QSerialPort::ResourceError && m_port.isOpen())
        StopComm();
}
