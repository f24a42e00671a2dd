#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads one HTTP/1.x response from the bytes of a connection as they arrive: the status line,
// the headers and a body sized by Content-Length, sent in chunks, or ended by the connection's
// close. Interim 1xx responses are skipped.
class HttpResponseParser
{
public:
    enum class State {
        Incomplete, // more bytes are needed
        Complete,   // status() and body() hold the response
        Malformed,  // not an HTTP response, or cut short
    };

    State feed(QByteArrayView bytes);
    // The connection closed: a body that runs to the close ends here; any other unfinished
    // response was cut short.
    State finishAtClose();

    State state() const { return m_state; }
    int status() const { return m_status; }
    QByteArray body() const { return m_body; }

private:
    State parse(bool closed);

    QByteArray m_buffer;
    State m_state = State::Incomplete;
    int m_status = 0;
    QByteArray m_body;
};
