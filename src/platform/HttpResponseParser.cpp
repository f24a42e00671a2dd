#include "platform/HttpResponseParser.h"

#include <QList>
#include <algorithm>

namespace {

constexpr QByteArrayView kLineEnd = "\r\n";
constexpr QByteArrayView kHeadEnd = "\r\n\r\n";

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A chunk's size line ("1a", "A;name=value"): its hex size, or -1 when it is none or larger
// than `limit` (checked digit by digit, so that no size overflows).
qsizetype chunkSize(const QByteArray &line, qsizetype limit)
{
    QByteArray digits = line;
    if (const qsizetype semicolon = digits.indexOf(';'); semicolon >= 0)
        digits.truncate(semicolon); // chunk extensions are not used
    digits = digits.trimmed();
    if (digits.isEmpty())
        return -1;
    qsizetype size = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return -1;
        size = size * 16 + digit;
        if (size > limit)
            return -1;
    }
    return size;
}

} // namespace

HttpResponseParser::State HttpResponseParser::feed(QByteArrayView bytes)
{
    if (m_state != State::Incomplete)
        return m_state;
    // Bytes beyond the largest answer are not read; they matter only when the answer has not
    // ended before them.
    const qsizetype taken = std::min(bytes.size(), MaxResponseBytes - m_received);
    m_received += taken;
    m_buffer.append(bytes.first(taken));
    if (!readAvailable() || (m_part != Part::Done && taken < bytes.size()))
        return m_state = State::Malformed;
    // Drop what was consumed, so that the buffer holds only an unfinished line or head.
    m_buffer.remove(0, m_pos);
    m_scanned = std::max<qsizetype>(0, m_scanned - m_pos);
    m_pos = 0;
    return m_state = m_part == Part::Done ? State::Complete : State::Incomplete;
}

HttpResponseParser::State HttpResponseParser::finishAtClose()
{
    if (m_state != State::Incomplete)
        return m_state;
    return m_state = m_part == Part::BodyToClose ? State::Complete : State::Malformed;
}

bool HttpResponseParser::readAvailable()
{
    for (;;) {
        const qsizetype available = m_buffer.size() - m_pos;
        switch (m_part) {
        case Part::Head: {
            const qsizetype before = m_pos;
            if (!readHead())
                return false;
            if (m_pos == before)
                return true; // the head has not all come; after an interim answer the next one is read
            break;
        }
        case Part::ChunkSize:
            if (!readChunkSize())
                return false;
            if (m_part == Part::ChunkSize)
                return true;
            break;
        case Part::ChunkData:
        case Part::SizedBody:
            takeBody(std::min(available, m_remaining));
            if (m_remaining > 0)
                return true;
            m_part = m_part == Part::ChunkData ? Part::ChunkEnd : Part::Done;
            break;
        case Part::ChunkEnd:
            if (available < kLineEnd.size())
                return true;
            if (QByteArrayView(m_buffer).sliced(m_pos, kLineEnd.size()) != kLineEnd)
                return false;
            m_pos += kLineEnd.size();
            m_scanned = m_pos;
            m_part = Part::ChunkSize;
            break;
        case Part::Trailer: {
            QByteArray line;
            if (!takeLine(line))
                return true;
            if (line.isEmpty())
                m_part = Part::Done; // trailers end with an empty line
            break;
        }
        case Part::BodyToClose:
            m_body.append(QByteArrayView(m_buffer).sliced(m_pos, available));
            m_pos += available;
            return true;
        case Part::Done:
            return true;
        }
    }
}

bool HttpResponseParser::readHead()
{
    const qsizetype end = m_buffer.indexOf(kHeadEnd, std::max(m_scanned, m_pos));
    if (end < 0) {
        m_scanned = std::max(m_pos, m_buffer.size() - (kHeadEnd.size() - 1));
        return true;
    }
    const QList<QByteArray> lines = m_buffer.mid(m_pos, end - m_pos).split('\n');
    m_pos = end + kHeadEnd.size();
    m_scanned = m_pos;
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    if (statusLine.size() < 2 || !statusLine.first().startsWith("HTTP/1."))
        return false;
    bool ok = false;
    const int status = statusLine.at(1).toInt(&ok);
    if (!ok || status < 100 || status > 999)
        return false;
    bool chunked = false;
    qsizetype contentLength = -1; // not given
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding") {
            chunked = value.toLower().contains("chunked");
        } else if (name == "content-length") {
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0 || contentLength > MaxResponseBytes)
                return false;
        }
    }
    if (status < 200)
        return true; // "100 Continue" and other interim answers carry no body: the next head follows
    m_status = status;
    if (chunked) {
        m_part = Part::ChunkSize;
    } else if (contentLength >= 0) {
        m_remaining = contentLength;
        m_part = Part::SizedBody;
    } else if (status == 204 || status == 304) {
        m_part = Part::Done;
    } else {
        m_part = Part::BodyToClose; // no length: the body runs until the connection closes
    }
    return true;
}

bool HttpResponseParser::readChunkSize()
{
    QByteArray line;
    if (!takeLine(line))
        return true;
    const qsizetype size = chunkSize(line, MaxResponseBytes);
    if (size < 0)
        return false;
    m_remaining = size;
    m_part = size == 0 ? Part::Trailer : Part::ChunkData;
    return true;
}

bool HttpResponseParser::takeLine(QByteArray &line)
{
    const qsizetype end = m_buffer.indexOf(kLineEnd, std::max(m_scanned, m_pos));
    if (end < 0) {
        m_scanned = std::max(m_pos, m_buffer.size() - (kLineEnd.size() - 1));
        return false;
    }
    line = m_buffer.mid(m_pos, end - m_pos);
    m_pos = end + kLineEnd.size();
    m_scanned = m_pos;
    return true;
}

void HttpResponseParser::takeBody(qsizetype count)
{
    m_body.append(QByteArrayView(m_buffer).sliced(m_pos, count));
    m_pos += count;
    m_remaining -= count;
}
