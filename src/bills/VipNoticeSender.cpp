#include "bills/VipNoticeSender.h"

#include "bills/VipSms.h"
#include "bills/VipStoreInfo.h"
#include "bills/WeiXinMsg.h"
#include "core/TSysset.h"
#include "platform/HttpPost.h"

#include <chrono>

std::optional<QByteArray> HttpCardMessageService::post(const QString &path, const QString &request)
{
    const MemberServiceSettings &settings = Sysset->Settings.member;
    if (settings.cardMessageHost.isEmpty())
        return std::nullopt;
    const HttpReply reply = HttpPost(QUrl(QStringLiteral("http://") + settings.cardMessageHost + path), request.toUtf8(),
                                     QByteArrayLiteral("application/json; charset=UTF-8"),
                                     std::chrono::seconds(settings.cardMessageTimeoutSeconds));
    if (!reply.answered())
        return std::nullopt;
    return reply.body;
}

VipNoticeSender::VipNoticeSender(db::Connection &connection, CardMessageService &service)
    : m_connection(connection), m_service(service)
{
}

void VipNoticeSender::consumeSms(const QString &mobileNo, const QString &dateTime, const QString &roomNo, double amount,
                                 double balance)
{
    LoadStoreInfo(m_connection);
    SendVipConsumeSms(m_connection, StoreInfo().StoreName, {mobileNo, dateTime, roomNo, amount, balance});
}

void VipNoticeSender::wxConsume(const QString &vipId, const QString &amount, const QString &balance,
                                const QString &descript)
{
    UWeiXinMsg(m_connection, m_service).SendWxConsumeMsg(vipId, amount, balance, descript);
}

void VipNoticeSender::pointsSms(const QString &mobileNo, const QString &dateTime, int points, int pointsBalance)
{
    LoadStoreInfo(m_connection);
    SendVipPointsSms(m_connection, StoreInfo().StoreName, {mobileNo, dateTime, double(points), double(pointsBalance)});
}

void VipNoticeSender::wxPoints(const QString &vipId, const QString &time, const QString &points, const QString &balance,
                               const QString &descript)
{
    UWeiXinMsg(m_connection, m_service).SendWxPointsMsg(vipId, time, points, balance, descript);
}
