#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads one HTTP/1.x response from the bytes of a connection as they arrive: the status line,
// the headers and a body sized by Content-Length, sent in chunks, or ended by the connection's
// close. Interim 1xx responses are skipped. Each byte is looked at once or twice however the
// response is cut into packets, and every size read from the peer is checked against the
// largest answer taken before it is used.
class HttpResponseParser
{
public:
    enum class State {
        Incomplete, // more bytes are needed
        Complete,   // status() and body() hold the response
        Malformed,  // not an HTTP response, cut short, or larger than any answer taken
    };

    // The largest response taken, head and body together.
    static constexpr qsizetype MaxResponseBytes = 16 * 1024 * 1024;

    State feed(QByteArrayView bytes);
    // The connection closed: a body that runs to the close ends here; any other unfinished
    // response was cut short.
    State finishAtClose();

    State state() const { return m_state; }
    int status() const { return m_status; }
    QByteArray body() const { return m_body; }

private:
    // Where the reading stands in the response.
    enum class Part { Head, ChunkSize, ChunkData, ChunkEnd, Trailer, SizedBody, BodyToClose, Done };

    // Reads what it can of m_buffer from m_pos; false when the bytes cannot be a response.
    bool readAvailable();
    bool readHead();
    bool readChunkSize();
    // The next line ("\r\n"-ended) from m_pos, without its end; false while it has not all come.
    bool takeLine(QByteArray &line);
    // Up to `count` bytes of the sized body or the current chunk.
    void takeBody(qsizetype count);

    QByteArray m_buffer;  // bytes received and not yet consumed, from m_pos
    qsizetype m_pos = 0;
    qsizetype m_scanned = 0; // where the search for the current line's or head's end goes on
    qsizetype m_received = 0;
    Part m_part = Part::Head;
    qsizetype m_remaining = 0; // of the sized body or the current chunk
    State m_state = State::Incomplete;
    int m_status = 0;
    QByteArray m_body;
};
