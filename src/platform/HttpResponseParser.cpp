#include "platform/HttpResponseParser.h"

#include <QList>

namespace {

// A service answer larger than this is not one of ours.
constexpr qsizetype MaxResponseBytes = 16 * 1024 * 1024;

struct Head
{
    int status = 0;
    qsizetype bodyStart = 0;
    bool chunked = false;
    qsizetype contentLength = -1; // -1: not given
};

enum class Parse { Incomplete, Complete, Malformed };

// The status line and headers that start at `from`.
Parse parseHead(const QByteArray &buffer, qsizetype from, Head &head)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n", from);
    if (end < 0)
        return Parse::Incomplete;
    const QList<QByteArray> lines = buffer.mid(from, end - from).split('\n');
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    if (statusLine.size() < 2 || !statusLine.first().startsWith("HTTP/1."))
        return Parse::Malformed;
    bool ok = false;
    head.status = statusLine.at(1).toInt(&ok);
    if (!ok || head.status < 100 || head.status > 999)
        return Parse::Malformed;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return Parse::Malformed;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            head.chunked = value.toLower().contains("chunked");
        } else if (name == "content-length") {
            head.contentLength = value.toLongLong(&ok);
            if (!ok || head.contentLength < 0)
                return Parse::Malformed;
        }
    }
    head.bodyStart = end + 4;
    return Parse::Complete;
}

// The chunks from `from` to the last (empty) chunk, joined into `body`.
Parse parseChunks(const QByteArray &buffer, qsizetype from, QByteArray &body)
{
    body.clear();
    qsizetype pos = from;
    for (;;) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return Parse::Incomplete;
        QByteArray sizeText = buffer.mid(pos, lineEnd - pos);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0)
            sizeText.truncate(semicolon); // chunk extensions are not used
        bool ok = false;
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return Parse::Malformed;
        pos = lineEnd + 2;
        if (size == 0)
            return buffer.indexOf("\r\n", pos) < 0 ? Parse::Incomplete : Parse::Complete; // trailers end with an empty line
        if (buffer.size() < pos + size + 2)
            return Parse::Incomplete;
        body += buffer.mid(pos, size);
        if (buffer.mid(pos + size, 2) != "\r\n")
            return Parse::Malformed;
        pos += size + 2;
    }
}

} // namespace

HttpResponseParser::State HttpResponseParser::feed(QByteArrayView bytes)
{
    if (m_state != State::Incomplete)
        return m_state;
    m_buffer.append(bytes);
    if (m_buffer.size() > MaxResponseBytes)
        return m_state = State::Malformed;
    return m_state = parse(false);
}

HttpResponseParser::State HttpResponseParser::finishAtClose()
{
    if (m_state != State::Incomplete)
        return m_state;
    m_state = parse(true);
    if (m_state == State::Incomplete)
        m_state = State::Malformed;
    return m_state;
}

HttpResponseParser::State HttpResponseParser::parse(bool closed)
{
    Head head;
    qsizetype from = 0;
    for (;;) {
        head = Head{};
        const Parse parsed = parseHead(m_buffer, from, head);
        if (parsed == Parse::Incomplete)
            return State::Incomplete;
        if (parsed == Parse::Malformed)
            return State::Malformed;
        if (head.status >= 200)
            break;
        from = head.bodyStart; // "100 Continue" and other interim answers carry no body
    }
    m_status = head.status;
    Parse body = Parse::Complete;
    if (head.chunked) {
        body = parseChunks(m_buffer, head.bodyStart, m_body);
    } else if (head.contentLength >= 0) {
        if (m_buffer.size() - head.bodyStart < head.contentLength)
            body = Parse::Incomplete;
        else
            m_body = m_buffer.mid(head.bodyStart, head.contentLength);
    } else if (head.status == 204 || head.status == 304) {
        m_body.clear();
    } else {
        // No length: the body runs until the connection closes.
        m_body = m_buffer.mid(head.bodyStart);
        body = closed ? Parse::Complete : Parse::Incomplete;
    }
    switch (body) {
    case Parse::Complete:
        return State::Complete;
    case Parse::Malformed:
        return State::Malformed;
    case Parse::Incomplete:
        break;
    }
    return State::Incomplete;
}
