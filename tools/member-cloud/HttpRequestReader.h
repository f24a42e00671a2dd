#pragma once

#include <QByteArray>
#include <QString>

// Collects one HTTP/1.x request from the bytes of a connection: the request line, the headers
// and a body of "Content-Length" bytes. Requests with a larger head or body than the peer
// accepts, or without a readable request line, end as malformed.
class HttpRequestReader
{
public:
    enum class State { Incomplete, Complete, Malformed, TooLarge };

    static constexpr qsizetype kMaxHeadBytes = 16 * 1024;
    static constexpr qsizetype kMaxBodyBytes = 1024 * 1024;

    State feed(const QByteArray &bytes);
    State state() const { return m_state; }

    QString method() const { return m_method; }
    QString target() const { return m_target; }
    QByteArray body() const { return m_body; }

private:
    State parseHead(const QByteArray &head);

    State m_state = State::Incomplete;
    QByteArray m_buffer;
    bool m_headRead = false;
    qsizetype m_contentLength = 0;
    QString m_method;
    QString m_target;
    QByteArray m_body;
};
