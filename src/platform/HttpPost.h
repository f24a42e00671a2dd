#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>

// What came of one HTTP request.
struct HttpReply
{
    enum class Outcome {
        Answered,  // a 2xx answer: status and body
        Refused,   // the connection was refused; nothing was sent
        TimedOut,  // no whole answer within the time-out
        HttpError, // an answer with a status outside 2xx (status and body kept)
        Failed,    // anything else: unknown host, connection lost, an answer that is not HTTP
    };

    Outcome outcome = Outcome::Failed;
    int status = 0;
    QByteArray body;
    // The whole request went out on the connection, so the service may have acted on it even
    // when no answer came back.
    bool requestSent = false;
    // Why the request failed, for logs.
    QString errorText;

    bool answered() const { return outcome == Outcome::Answered; }
};

// Posts `body` to an "http://host[:port]/path?query" URL over a connection of its own
// ("Connection: close") and waits for the answer or the time-out, whichever comes first. The
// wait runs a local event loop during which the application's windows take no input (a
// UserInputBlocker) and the cursor shows busy. The request is sent once: never repeated,
// never redirected, no proxy.
HttpReply HttpPost(const QUrl &url, const QByteArray &body, const QByteArray &contentType, std::chrono::milliseconds timeout);
