#pragma once

#include "membercards/VipConsumeRec.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

struct HttpReply;

// The texts exchanged with the member cloud service: the request texts (GBK bytes) and the
// reading of its replies. Every value goes into a request through one escaping routine, applied
// to the characters before they are encoded in GBK, so that a GBK character whose second byte
// is "\" is sent as it is.

// `text` as the inside of a JSON string: backspace, tab, line feed, form feed and carriage
// return as \b \t \n \f \r; a double quote, "/" and "\" preceded by a backslash; every other
// character below 32 as \u and four upper-case hexadecimal digits; anything else as it is.
QString JsonStringText(QStringView text);

// A number in the shortest general form with at most 15 significant digits, "." as decimal
// separator (12.5 gives "12.5"; 100 gives "100"; 131072.01 gives "131072.01").
QString JsonNumberText(double value);

// `text` cut to a record field of `width` bytes: at most width - 1 GBK bytes, never half a
// character.
QString CutToTextWidth(const QString &text, int width);

// Builds a JSON object text member by member in the order the members are added (the service
// reads the consumption record's members in a fixed order, which QJsonObject would sort).
class JsonRecordWriter
{
public:
    void addText(QStringView key, const QString &value);
    void addNumber(QStringView key, double value);
    void addInteger(QStringView key, qint64 value);
    void addBoolean(QStringView key, bool value);

    // "{...}" with no blanks.
    QString text() const { return u'{' + m_members + u'}'; }

private:
    void addMember(QStringView key, const QString &valueText);

    QString m_members;
};

// Request texts, GBK bytes ready to post. The store number is sent as "CSID".
// Pattern A (61102): {"NO":"…","CSID":"…","DT":"…"}
QByteArray VipBalancesRequest(const QString &vipId, int storeId, const QString &sysDate);
// Pattern B (61109): {"NO":"…","CSID":"…"}
QByteArray VipPasswordRequest(const QString &vipId, int storeId);
// Pattern C (61110): {"CNO":"…","CID":"…","VID":"…", "CSID":"…","DT":"…"}
QByteArray VipCardInfoRequest(const QString &cardNo, const QString &cardId, const QString &vipId, int storeId,
                              const QString &sysDate);
// The JSON text of the consumption record, members in the record's order and "CSID" last,
// texts cut to their field widths, amounts to the cent.
QString VipConsumeRecordText(const TVipConsumeRec &rec, int storeId);
// 61106: {"DATA":"<Base64 of the record's GBK bytes>"}.
QByteArray VipDeductRequest(const TVipConsumeRec &rec, int storeId);

// The largest amount, balance or ratio a reply may carry. Beyond it, or when a value is no
// finite number ("nan", "inf"), the reply is not a sound one: no card holds such a sum, and
// the conversions to the record's fields would be undefined.
constexpr double kVipCloudLargestNumber = 1e12;

// A reply value as a number (texts converted, booleans 1 or 0, anything else 0); nothing when
// it is not finite or beyond kVipCloudLargestNumber either way.
std::optional<double> VipCloudNumber(const QJsonValue &value);

// One reply of the member cloud service as the callers see it.
struct VipCloudReply
{
    enum class Kind {
        Success, // "EC" is "0" (or the number 0)
        Refused, // "EC" is anything else; "EM" says why when given
        NoReply, // no answer: refused, timed out, HTTP error, connection lost, empty body, or a
                 // body that is not a JSON object
        Invalid, // a JSON object without "EC" (or without a key its caller reads)
    };

    Kind kind = Kind::NoReply;
    QJsonObject values;
    QString code;    // "EC" as text
    QString message; // "EM"
    bool hasMessage = false;
    // The request went out whole: on NoReply or Invalid the service may have acted on it.
    bool requestSent = false;
    QString transportError; // for logs

    bool succeeded() const { return kind == Kind::Success; }
    bool hasKeys(const QStringList &keys) const;
    // Whether every key is there and holds a number VipCloudNumber takes.
    bool hasNumbers(const QStringList &keys) const;
    // A key's value as text (numbers in the general form) and as a number (texts converted;
    // anything else 0).
    QString text(const QString &key) const;
    double number(const QString &key) const;
};

// The reply carried by an HTTP answer: a UTF-8 signature is skipped, the bytes are read as
// GBK and parsed as a JSON object.
VipCloudReply ReadVipCloudReply(const HttpReply &http);
