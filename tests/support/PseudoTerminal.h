#pragma once

#include <QByteArray>
#include <QString>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A pseudo-terminal pair made with openpty(), standing in for a serial card reader: the program
// opens the terminal side by its path (path()), the test writes what the reader would send into
// the controlling side.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        char name[128] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0)
            m_path = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Empty when no pair could be made.
    QString path() const { return m_path; }
    bool write(const QByteArray &bytes) { return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size(); }
    // The line settings of the terminal side, as the program left them.
    bool attributes(termios &settings) const { return tcgetattr(m_slave, &settings) == 0; }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};
