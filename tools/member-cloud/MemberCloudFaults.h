#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

// One scripted misbehaviour of the peer for a command ("61102", "61106", "61109", "61110") or a
// card-message path ("getWxCardByVCMID", "upWxCardBalance").
struct MemberCloudFault
{
    enum class Kind {
        Error, // "EC" not "0" with an "EM": the command is not carried out
        ErrorWithoutMessage, // "EC" not "0" and no "EM"
        NoAnswer, // the request is read and never answered; the connection stays open
        CloseConnection, // the connection is closed without a reply
        Unparsable, // a reply body that is not JSON
        NoErrorCode, // the reply without "EC"
        Http500, // status 500
        Utf8Signature, // the reply preceded by EF BB BF (the command is carried out)
        NumericErrorCode, // "EC" written as a number (the command is carried out)
    };

    Kind kind = Kind::Error;
    QString errorCode = QStringLiteral("1");
    QString message = QStringLiteral("会员中心拒绝请求"); // the "EM" of Error
    // A deduction is carried out before the faulty reply (the client cannot tell it was taken).
    bool applied = false;
    // Requests the fault serves before it is dropped; 0 serves every request.
    int times = 0;
    // Requests of its command answered normally before the fault starts serving, so that a later
    // call of a sequence can be failed (the second deduction of a save, say).
    int after = 0;

    // The fault's name as the command line and the log write it ("error", "close", ...).
    QString name() const;
    // Whether the command behind the reply is carried out.
    bool carriesOut() const;

    // "<kind>[,applied][,times=N][,after=N][,code=C][:<EM text>]", e.g. "close,applied,times=1" or
    // "error:卡已冻结". Nothing with a message in `error` when the text does not parse.
    static std::optional<MemberCloudFault> parse(const QString &text, QString *error);
};

// The faults in force per command. Safe to use from any thread.
class MemberCloudFaults
{
public:
    void set(const QString &command, const MemberCloudFault &fault);
    void clear(const QString &command);
    void clearAll();
    // The fault for this request, counted as served.
    std::optional<MemberCloudFault> take(const QString &command);

    // "<command>=<fault>" as on the command line.
    bool setFromText(const QString &text, QString *error);

private:
    QMutex m_mutex;
    QHash<QString, MemberCloudFault> m_faults;
};
