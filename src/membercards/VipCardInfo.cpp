#include "membercards/VipCardInfo.h"

#include "membercards/VipCardRecord.h"
#include "membercards/VipCardSources.h"
#include "membercards/VipCloud.h"
#include "core/MessageBox.h"
#include "core/Money.h"
#include "core/TSysset.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <cmath>

namespace {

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
    const VipCardRecordRead read = ReadVipCardRecord(reply.values, info);
    if (reply.succeeded() && read == VipCardRecordRead::Unsound) {
        // A number no field can hold: the service's answer is not a card record.
        VipCloudReply invalid = reply;
        invalid.kind = VipCloudReply::Kind::Invalid;
        ShowMsg(VipCloudFailureText(invalid));
        return false;
    }
    // A record with keys missing is not a card that was found.
    const bool complete = read == VipCardRecordRead::Complete;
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
