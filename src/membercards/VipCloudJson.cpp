#include "membercards/VipCloudJson.h"

#include "core/Base64.h"
#include "core/GbkText.h"
#include "core/Money.h"
#include "platform/HttpPost.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

namespace {

// Field widths of the consumption record's texts, in bytes with the terminating zero.
namespace Width {
constexpr int VipID = 16;
constexpr int MasterID = 21;
constexpr int SysDate = 16;
constexpr int DateTime = 21;
constexpr int Descript = 201;
constexpr int ClerkNo = 11;
constexpr int ClerkName = 21;
constexpr int Note = 201;
constexpr int Location = 11;
constexpr int CashPcNo = 11;
constexpr int RoomNo = 21;
constexpr int CRPayID = 7;
} // namespace Width

QString quoted(const QString &value)
{
    return u'"' + JsonStringText(value) + u'"';
}

QString jsonValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return JsonNumberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

} // namespace

QString JsonStringText(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\b':
            out += QLatin1String("\\b");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\f':
            out += QLatin1String("\\f");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'"':
        case u'/':
        case u'\\':
            out += u'\\';
            out += c;
            break;
        default:
            if (c.unicode() < 32)
                out += QLatin1String("\\u") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
            else
                out += c;
        }
    }
    return out;
}

QString JsonNumberText(double value)
{
    if (!std::isfinite(value) || value == 0)
        return QStringLiteral("0"); // no "-0", and JSON has no infinities
    return QString::number(value, 'g', 15);
}

QString CutToTextWidth(const QString &text, int width)
{
    const qsizetype room = qMax(0, width - 1);
    if (text.size() * 2 <= room) // no GBK character takes more than two bytes of these texts
        return text;
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const qsizetype size = toGbk(text.mid(i, length)).size();
        if (bytes + size > room)
            break;
        bytes += size;
        i += length;
    }
    return text.left(i);
}

void JsonRecordWriter::addText(QStringView key, const QString &value)
{
    addMember(key, quoted(value));
}

void JsonRecordWriter::addNumber(QStringView key, double value)
{
    addMember(key, JsonNumberText(value));
}

void JsonRecordWriter::addInteger(QStringView key, qint64 value)
{
    addMember(key, QString::number(value));
}

void JsonRecordWriter::addBoolean(QStringView key, bool value)
{
    addMember(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void JsonRecordWriter::addMember(QStringView key, const QString &valueText)
{
    if (!m_members.isEmpty())
        m_members += u',';
    m_members += quoted(key.toString()) + u':' + valueText;
}

QByteArray VipBalancesRequest(const QString &vipId, int storeId, const QString &sysDate)
{
    return toGbk(QStringLiteral("{\"NO\":%1,\"CSID\":\"%2\",\"DT\":%3}").arg(quoted(vipId)).arg(storeId).arg(quoted(sysDate)));
}

QByteArray VipPasswordRequest(const QString &vipId, int storeId)
{
    return toGbk(QStringLiteral("{\"NO\":%1,\"CSID\":\"%2\"}").arg(quoted(vipId)).arg(storeId));
}

QByteArray VipCardInfoRequest(const QString &cardNo, const QString &cardId, const QString &vipId, int storeId,
                              const QString &sysDate)
{
    return toGbk(QStringLiteral("{\"CNO\":%1,\"CID\":%2,\"VID\":%3, \"CSID\":\"%4\",\"DT\":%5}")
                     .arg(quoted(cardNo), quoted(cardId), quoted(vipId))
                     .arg(storeId)
                     .arg(quoted(sysDate)));
}

QString VipConsumeRecordText(const TVipConsumeRec &rec, int storeId)
{
    JsonRecordWriter w;
    const auto text = [&w](QStringView key, const QString &value, int width) { w.addText(key, CutToTextWidth(value, width)); };
    text(u"VipID", rec.VipID, Width::VipID);
    text(u"MasterID", rec.MasterID, Width::MasterID);
    text(u"SysDate", rec.SysDate, Width::SysDate);
    text(u"DateTime", rec.DateTime, Width::DateTime);
    text(u"Descript", rec.Descript, Width::Descript);
    text(u"ClerkNo", rec.ClerkNo, Width::ClerkNo);
    text(u"ClerkName", rec.ClerkName, Width::ClerkName);
    text(u"Note", rec.Note, Width::Note);
    text(u"Location", rec.Location, Width::Location);
    w.addInteger(u"BanCi", rec.BanCi);
    text(u"CashPcNo", rec.CashPcNo, Width::CashPcNo);
    // Amounts go out to the cent: 131072.01 as "131072.01", where a single-precision copy
    // would send "131072.015625".
    w.addNumber(u"PayMoney", RoundToCent(rec.PayMoney));
    w.addNumber(u"PayOfFreeMoney", RoundToCent(rec.PayOfFreeMoney));
    w.addNumber(u"Balance", RoundToCent(rec.Balance));
    w.addNumber(u"BalanceOfPayed", RoundToCent(rec.BalanceOfPayed));
    w.addNumber(u"BalanceOfFree", RoundToCent(rec.BalanceOfFree));
    w.addBoolean(u"KeTouZi", rec.KeTouZi);
    w.addInteger(u"HuaDanFlag", rec.HuaDanFlag);
    text(u"RoomNo", rec.RoomNo, Width::RoomNo);
    w.addInteger(u"SettleID", rec.SettleID);
    w.addInteger(u"ImmediaPayID", rec.ImmediaPayID);
    w.addInteger(u"ShopPayID", rec.ShopPayID);
    w.addInteger(u"OldReturnSettleID", rec.OldReturnSettleID);
    w.addInteger(u"OldReturnImmediaPayID", rec.OldReturnImmediaPayID);
    w.addInteger(u"OldReturnShopPayID", rec.OldReturnShopPayID);
    text(u"CRPayID", rec.CRPayID, Width::CRPayID);
    w.addInteger(u"CSID", storeId);
    return w.text();
}

QByteArray VipDeductRequest(const TVipConsumeRec &rec, int storeId)
{
    const QString data = Base64Encode(toGbk(VipConsumeRecordText(rec, storeId)));
    return toGbk(QStringLiteral("{\"DATA\":%1}").arg(quoted(data)));
}

namespace {

double numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return value.toString().trimmed().toDouble();
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return 0;
}

} // namespace

bool VipCloudReply::hasKeys(const QStringList &keys) const
{
    for (const QString &key : keys) {
        if (!values.contains(key))
            return false;
    }
    return true;
}

QString VipCloudReply::text(const QString &key) const
{
    return jsonValueText(values.value(key));
}

bool VipCloudReply::hasNumbers(const QStringList &keys) const
{
    for (const QString &key : keys) {
        if (!values.contains(key) || !VipCloudNumber(values.value(key)))
            return false;
    }
    return true;
}

double VipCloudReply::number(const QString &key) const
{
    return numberOf(values.value(key));
}

std::optional<double> VipCloudNumber(const QJsonValue &value)
{
    const double number = numberOf(value);
    if (!std::isfinite(number) || std::fabs(number) > kVipCloudLargestNumber)
        return std::nullopt;
    return number;
}

VipCloudReply ReadVipCloudReply(const HttpReply &http)
{
    VipCloudReply reply;
    reply.requestSent = http.requestSent;
    reply.transportError = http.errorText;
    QByteArray body = http.body;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    if (!http.answered() || body.trimmed().isEmpty()) {
        reply.kind = VipCloudReply::Kind::NoReply;
        if (http.answered())
            reply.transportError = QStringLiteral("empty reply");
        return reply;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(fromGbk(body).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // A text that is no JSON object counts as no reply at all.
        reply.kind = VipCloudReply::Kind::NoReply;
        reply.transportError = QStringLiteral("reply is not a JSON object: ") + fromGbk(body.left(200));
        return reply;
    }
    reply.values = document.object();
    if (!reply.values.contains(QLatin1String("EC"))) {
        reply.kind = VipCloudReply::Kind::Invalid;
        reply.transportError = QStringLiteral("reply without EC");
        return reply;
    }
    const QJsonValue ec = reply.values.value(QLatin1String("EC"));
    reply.code = jsonValueText(ec);
    const bool success = ec.isDouble() ? ec.toDouble() == 0 : (ec.isString() && ec.toString() == QLatin1String("0"));
    reply.kind = success ? VipCloudReply::Kind::Success : VipCloudReply::Kind::Refused;
    reply.hasMessage = reply.values.contains(QLatin1String("EM"));
    reply.message = reply.text(QStringLiteral("EM"));
    return reply;
}
