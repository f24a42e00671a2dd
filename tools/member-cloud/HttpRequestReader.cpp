#include "member-cloud/HttpRequestReader.h"

#include <QList>

HttpRequestReader::State HttpRequestReader::feed(const QByteArray &bytes)
{
    if (m_state != State::Incomplete)
        return m_state;
    m_buffer += bytes;
    if (!m_headRead) {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_buffer.size() > kMaxHeadBytes)
                m_state = State::TooLarge;
            return m_state;
        }
        m_state = parseHead(m_buffer.left(end));
        if (m_state != State::Incomplete)
            return m_state;
        m_buffer.remove(0, end + 4);
        m_headRead = true;
    }
    if (m_buffer.size() >= m_contentLength) {
        m_body = m_buffer.left(m_contentLength);
        m_state = State::Complete;
    }
    return m_state;
}

HttpRequestReader::State HttpRequestReader::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return State::Malformed;
    m_method = QString::fromLatin1(requestLine.at(0));
    m_target = QString::fromLatin1(requestLine.at(1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            m_contentLength = value.toLongLong(&ok);
            if (!ok || m_contentLength < 0)
                return State::Malformed;
            if (m_contentLength > kMaxBodyBytes)
                return State::TooLarge;
        } else if (name == "transfer-encoding" && value.toLower() != "identity") {
            return State::Malformed; // chunked bodies are not taken
        }
    }
    return State::Incomplete;
}
