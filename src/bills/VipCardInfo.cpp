#include "bills/VipCardInfo.h"

#include "bills/VipCardSources.h"
#include "bills/VipCloud.h"
#include "core/Money.h"
#include "core/TSysset.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <functional>

namespace {

const QString kNoDate = QStringLiteral("0000-00-00 00:00:00");

QString textOf(const QJsonValue &value)
{
    return value.toVariant().toString();
}

double numberOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().trimmed().toDouble() : value.toDouble();
}

// Whole numbers round halves to even, as the record's integer fields are converted.
qint64 wholeOf(const QJsonValue &value)
{
    return qint64(std::nearbyint(numberOf(value)));
}

bool flagOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text.toDouble() != 0;
    }
    return value.toDouble() != 0;
}

// A cloud date, or nothing for an empty, zero or unreadable one.
std::optional<QDateTime> dateOf(const QJsonValue &value)
{
    const QString text = textOf(value).trimmed();
    if (text.isEmpty() || text == kNoDate)
        return std::nullopt;
    for (const QString &format : {QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm"),
                                  QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime moment = QDateTime::fromString(text, format);
        if (moment.isValid())
            return moment;
    }
    return std::nullopt;
}

// The record's fields by their cloud keys, each with the conversion it takes.
using FieldReader = std::function<void(TVipCardInfoRec &, const QJsonValue &)>;

const QList<std::pair<QString, FieldReader>> &cloudFields()
{
    static const QList<std::pair<QString, FieldReader>> fields = {
        {QStringLiteral("VIPMasterID"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.VIPMasterID = textOf(v); }},
        {QStringLiteral("CardNo"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.CardNo = textOf(v); }},
        {QStringLiteral("VipState"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.VipState = int(wholeOf(v)); }},
        {QStringLiteral("TypeNo"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.TypeNo = textOf(v); }},
        {QStringLiteral("TypeName"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.TypeName = textOf(v); }},
        {QStringLiteral("GuestName"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.GuestName = textOf(v); }},
        {QStringLiteral("SaleClerkName"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.SaleClerkName = textOf(v); }},
        {QStringLiteral("MobileNo"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.MobileNo = textOf(v); }},
        {QStringLiteral("Balance"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.Balance = RoundToCent(numberOf(v)); }},
        {QStringLiteral("BalanceOfPayed"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.BalanceOfPayed = RoundToCent(numberOf(v)); }},
        {QStringLiteral("BalanceOfKaZeng"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.BalanceOfKaZeng = RoundToCent(numberOf(v)); }},
        {QStringLiteral("BalanceOfXianGou"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.BalanceOfXianGou = RoundToCent(numberOf(v)); }},
        {QStringLiteral("JiFenYuE"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.JiFenYuE = int(wholeOf(v)); }},
        {QStringLiteral("KaZengJiJiFen"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.KaZengJiJiFen = flagOf(v); }},
        {QStringLiteral("DuiHuanNeedPassWord"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.DuiHuanNeedPassWord = flagOf(v); }},
        {QStringLiteral("PassWordMode"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.PassWordMode = qint16(wholeOf(v)); }},
        {QStringLiteral("LimitEndDate"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.LimitEndDate = flagOf(v); }},
        {QStringLiteral("KaZengLimitEndDate"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.KaZengLimitEndDate = flagOf(v); }},
        {QStringLiteral("EndDate"),
         [](TVipCardInfoRec &r, const QJsonValue &v) {
             if (const auto date = dateOf(v))
                 r.EndDate = *date;
         }},
        {QStringLiteral("KaZengEndDate"),
         [](TVipCardInfoRec &r, const QJsonValue &v) {
             if (const auto date = dateOf(v))
                 r.KaZengEndDate = *date;
         }},
        {QStringLiteral("Birthday"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.Birthday = textOf(v); }},
        {QStringLiteral("ChongZhiXianFaKaFenDian"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.ChongZhiXianFaKaFenDian = flagOf(v); }},
        {QStringLiteral("DaZheBuXiaZhang"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.DaZheBuXiaZhang = flagOf(v); }},
        {QStringLiteral("KaZengKeDiXiaoFei"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.KaZengKeDiXiaoFei = flagOf(v); }},
        {QStringLiteral("FangFeiXianKouKaZeng"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.FangFeiXianKouKaZeng = flagOf(v) ? 1 : 0; }},
        {QStringLiteral("YeWuTiChengMode"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.YeWuTiChengMode = qint16(wholeOf(v)); }},
        {QStringLiteral("YeWuTiChengBiLi"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.YeWuTiChengBiLi = numberOf(v); }},
        {QStringLiteral("YingYeShouRuBiLi"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.YingYeShouRuBiLi = numberOf(v); }},
        {QStringLiteral("HuaDanKouKuanBiLi"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.HuaDanKouKuanBiLi = numberOf(v); }},
        {QStringLiteral("KeKouHuaDanTiXian"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.KeKouHuaDanTiXian = flagOf(v); }},
        {QStringLiteral("KeTouZi"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.KeTouZi = flagOf(v); }},
        {QStringLiteral("KaZengXianGouFlag"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.KaZengXianGouFlag = qint16(wholeOf(v)); }},
        {QStringLiteral("XianGouMode"), [](TVipCardInfoRec &r, const QJsonValue &v) { r.XianGouMode = qint16(wholeOf(v)); }},
        {QStringLiteral("XianGouLimitRoomCount"),
         [](TVipCardInfoRec &r, const QJsonValue &v) { r.XianGouLimitRoomCount = qint16(wholeOf(v)); }},
    };
    return fields;
}

// The card condition of the local lookup: the last key given decides. Empty when the member id
// given is not a number (it can match no card).
QString cardCondition(const QString &cardNo, const QString &cardId, const QString &vipId)
{
    if (!vipId.isEmpty()) {
        bool numeric = false;
        const qlonglong id = vipId.trimmed().toLongLong(&numeric);
        return numeric ? QStringLiteral("VCM.VCM_ID=") + QString::number(id) : QString();
    }
    if (!cardId.isEmpty())
        return QStringLiteral("VCM.VCM_CardID=") + db::sqlQuote(cardId);
    if (!cardNo.isEmpty())
        return QStringLiteral("VCM.VCM_CardNo=") + db::sqlQuote(cardNo);
    return {};
}

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString text = value.toString();
    QDateTime moment = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return moment;
}

} // namespace

VipCardLookups::VipCardLookups(db::Connection &connection, VipCardFigures &figures, MemberCloudLookup *cloud)
    : m_connection(connection), m_figures(figures), m_cloud(cloud)
{
}

bool VipCardLookups::GetVipCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                    const QString &sysDate, TVipCardInfoRec &info)
{
    m_unshownFailure.clear();
    if (m_cloud && m_cloud->usesCloud())
        return cloudCardInfo(cardNo, cardId, vipId, sysDate, info);
    return localCardInfo(cardNo, cardId, vipId, sysDate, info);
}

bool VipCardLookups::cloudCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                   const QString &sysDate, TVipCardInfoRec &info)
{
    const VipCloudReply reply = m_cloud->queryCardInfo(cardNo, cardId, vipId, sysDate);
    if (reply.kind == VipCloudReply::Kind::NoReply || reply.kind == VipCloudReply::Kind::Invalid)
        return false;
    // Every key is read whatever "EC" says: a failed reply carries empty values.
    bool complete = true;
    for (const auto &[key, read] : cloudFields()) {
        const auto value = reply.values.constFind(key);
        if (value == reply.values.constEnd())
            complete = false;
        else
            read(info, *value);
    }
    // A record with keys missing is not a card that was found.
    if (!reply.succeeded())
        m_unshownFailure = VipCloudFailureText(reply);
    else if (!complete)
        m_unshownFailure = VipCloudText::InvalidReply;
    return reply.succeeded() && complete;
}

bool VipCardLookups::localCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId,
                                   const QString &sysDate, TVipCardInfoRec &info)
{
    const QString condition = cardCondition(cardNo, cardId, vipId);
    db::ResultSet card;
    if (!condition.isEmpty()) {
        card = m_connection.query(
            QStringLiteral("Select VCT_Name,VCT_KaZengJiJiFen,VCT_DuiHuanNeedPassWord,VCT_ChongZhiXianFaKaFenDian,"
                           "VCT_ZheKouHouBuYunXuZhiFu,VCT_KaZengKeDiXiaoFei,VCT_FangFeiXianKouKaZeng,VCT_LimitMonths,"
                           "VCT_KaZengLimitMonths,VCT_KaZengKeDiFangFei,VCT_HuaDanKeKouKuan,VCT_YeWuTiChengMode,"
                           "VCT_YeWuTiChengBiLi,VCT_YingYeShouRuBiLi,VCT_HuaDanXiaoFeiBiLi,VCT_KeTouZi,VCM.VCT_No,"
                           "VCM_ID,VCM_CardNo,VCM_GuestName,VCM_SaleClerkName,VCM_ValidFlag,VCM_MobileNo,VCM_EndDate,"
                           "VCM_KaZengEndDate,VCM_PassWordMode,VCM_Birthday,VCT_XianGouKaFlag,VCT_XianGouMode,"
                           "VCT_XianGouLimitRoomCount From VipCardType VCT Inner Join VipCardMaster VCM On "
                           "VCT.VCT_No=VCM.VCT_No Where ")
            + condition);
    }
    if (card.rowCount() == 0) {
        info.VIPMasterID.clear();
        info.CardNo.clear();
        m_unshownFailure = QStringLiteral("会员卡不存在!");
        return false;
    }
    const auto value = [&card](const char *name) {
        for (int column = 0; column < card.columnCount(); ++column) {
            if (card.fields[column].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return card.at(0, column);
        }
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Field '%1' not found").arg(QLatin1String(name)));
    };
    info.VIPMasterID = value("VCM_ID").toString();
    info.CardNo = value("VCM_CardNo").toString();
    info.VipState = value("VCM_ValidFlag").toInt();
    info.TypeNo = value("VCT_No").toString();
    info.TypeName = value("VCT_Name").toString();
    info.GuestName = value("VCM_GuestName").toString();
    info.SaleClerkName = value("VCM_SaleClerkName").toString();
    info.MobileNo = value("VCM_MobileNo").toString();
    info.KaZengJiJiFen = value("VCT_KaZengJiJiFen").toBool();
    info.DuiHuanNeedPassWord = value("VCT_DuiHuanNeedPassWord").toBool();
    info.PassWordMode = qint16(value("VCM_PassWordMode").toInt());
    info.LimitEndDate = !value("VCM_EndDate").isNull();
    info.KaZengLimitEndDate = !value("VCM_KaZengEndDate").isNull();
    info.EndDate = dateTimeOf(value("VCM_EndDate"));
    info.KaZengEndDate = dateTimeOf(value("VCM_KaZengEndDate"));
    info.Birthday = ThisYearsBirthday(dateTimeOf(value("VCM_Birthday")).date(),
                                      QDate::fromString(sysDate, QStringLiteral("yyyy-MM-dd")));
    info.ChongZhiXianFaKaFenDian = value("VCT_ChongZhiXianFaKaFenDian").toBool();
    info.DaZheBuXiaZhang = value("VCT_ZheKouHouBuYunXuZhiFu").toBool();
    info.KaZengKeDiXiaoFei = value("VCT_KaZengKeDiXiaoFei").toBool();
    info.FangFeiXianKouKaZeng = quint8(value("VCT_FangFeiXianKouKaZeng").toInt());
    info.YeWuTiChengMode = qint16(value("VCT_YeWuTiChengMode").toInt());
    info.YeWuTiChengBiLi = value("VCT_YeWuTiChengBiLi").toDouble();
    info.YingYeShouRuBiLi = value("VCT_YingYeShouRuBiLi").toDouble();
    info.HuaDanKouKuanBiLi = value("VCT_HuaDanXiaoFeiBiLi").toDouble();
    info.KeKouHuaDanTiXian = value("VCT_HuaDanKeKouKuan").toBool();
    info.KeTouZi = value("VCT_KeTouZi").toBool();
    info.KaZengXianGouFlag = qint16(value("VCT_XianGouKaFlag").toInt());
    info.XianGouMode = qint16(value("VCT_XianGouMode").toInt());
    info.XianGouLimitRoomCount = qint16(value("VCT_XianGouLimitRoomCount").toInt());

    const VipBalanceSums balances = m_figures.balances(info.VIPMasterID);
    info.Balance = balances.total();
    info.BalanceOfPayed = RoundToCent(balances.paid);
    info.BalanceOfKaZeng = RoundToCent(balances.gift);
    info.BalanceOfXianGou = RoundToCent(balances.limited);
    info.JiFenYuE = m_figures.pointsBalance(info.VIPMasterID);
    return true;
}

bool VipCardLookups::GetVipPassword(const QString &vipId, QString &password)
{
    if (m_cloud && m_cloud->usesCloud())
        return cloudPassword(vipId, password);
    return localPassword(vipId, password);
}

bool VipCardLookups::cloudPassword(const QString &vipId, QString &password)
{
    return m_cloud->queryPassword(vipId, password);
}

bool VipCardLookups::localPassword(const QString &vipId, QString &password)
{
    try {
        const QDateTime serverTime =
            dateTimeOf(m_connection.query(QStringLiteral("SELECT GetDate() as DataServerDate")).at(0, 0));
        const db::ResultSet card = m_connection.query(
            QStringLiteral("Select VCM_PassWordMode,VCM_PassWord,VCM_MobileNo,VCM_PassWordTmp,VCM_PassWordDateTime "
                           "From VIPCardMaster Where VCM_ID=")
            + db::sqlQuote(vipId));
        if (card.rowCount() == 0)
            return false;
        if (card.at(0, 0).toInt() == 0) {
            password = card.at(0, 1).toString();
            return true;
        }
        const QDateTime sent = dateTimeOf(card.at(0, 4));
        if (!sent.isValid() || !serverTime.isValid())
            return false;
        const qint64 wholeMinutes = std::abs(sent.secsTo(serverTime)) / 60;
        if (wholeMinutes >= kOneTimePasswordMinutes)
            return false;
        password = card.at(0, 3).toString();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

QString ThisYearsBirthday(const QDate &birthday, const QDate &sysDate)
{
    if (!birthday.isValid() || !sysDate.isValid())
        return {};
    const QDate thisYear(sysDate.year(), birthday.month(), birthday.day());
    // 29 February in a year without one gives an invalid date.
    return thisYear.isValid() ? thisYear.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool GetVipCardInfo(const QString &CardNo, const QString &CardID, const QString &VipID, const QString &SysDate,
                    TVipCardInfoRec &Info, QString *unshownFailure)
{
    LedgerCardFigures figures(Sysset->acOkSys, SysDate);
    VipCloudLookup cloud;
    VipCardLookups lookups(Sysset->acOkSys, figures, &cloud);
    const bool found = lookups.GetVipCardInfo(CardNo, CardID, VipID, SysDate, Info);
    if (!found && unshownFailure)
        *unshownFailure = lookups.unshownFailure();
    return found;
}

bool GetVipPassword(const QString &VipID, QString &Password)
{
    LedgerCardFigures figures(Sysset->acOkSys, Sysset->GetBusinessDate());
    VipCloudLookup cloud;
    return VipCardLookups(Sysset->acOkSys, figures, &cloud).GetVipPassword(VipID, Password);
}
