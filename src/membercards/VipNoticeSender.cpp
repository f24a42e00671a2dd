#include "membercards/VipNoticeSender.h"

#include "messages/VipSms.h"
#include "membercards/VipStoreInfo.h"
#include "messages/WeiXinMsg.h"
#include "core/TSysset.h"

db::Connection &VipNoticeSender::connection() const
{
    return m_connection ? *m_connection : Sysset->acOkSys;
}

void VipNoticeSender::consumeSms(const QString &mobileNo, const QString &dateTime, const QString &roomNo, double amount,
                                 double balance)
{
    // The SMS names the store: its record is read once per run.
    LoadStoreInfo(connection());
    SendVipConsumeSms(connection(), StoreInfo().StoreName, VipConsumeSms{mobileNo, dateTime, roomNo, amount, balance});
}

void VipNoticeSender::wxConsume(const QString &vipId, const QString &amount, const QString &balance, const QString &descript)
{
    UWeiXinMsg(connection(), m_service).SendWxConsumeMsg(vipId, amount, balance, descript);
}

void VipNoticeSender::pointsSms(const QString &mobileNo, const QString &dateTime, int points, int pointsBalance)
{
    LoadStoreInfo(connection());
    SendVipPointsSms(connection(), StoreInfo().StoreName, VipPointsSms{mobileNo, dateTime, double(points), double(pointsBalance)});
}

void VipNoticeSender::wxPoints(const QString &vipId, const QString &time, const QString &points, const QString &balance,
                               const QString &descript)
{
    UWeiXinMsg(connection(), m_service).SendWxPointsMsg(vipId, time, points, balance, descript);
}
