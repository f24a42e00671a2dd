#pragma once

#include "bills/CardMessageService.h"
#include "bills/VipServices.h"

namespace db {
class Connection;
}

// The card-message service named by the "Member" settings (CardMessageHost,
// CardMessageTimeoutSeconds), over HTTP POST; no host configured: no reply.
class HttpCardMessageService : public CardMessageService
{
public:
    std::optional<QByteArray> post(const QString &path, const QString &request) override;
};

// The member notices of the card operations: SMS from the member templates with the store's
// name (LoadStoreInfo) and the WeChat card messages through `service`.
class VipNoticeSender : public VipNotices
{
public:
    VipNoticeSender(db::Connection &connection, CardMessageService &service);

    void consumeSms(const QString &mobileNo, const QString &dateTime, const QString &roomNo, double amount,
                    double balance) override;
    void wxConsume(const QString &vipId, const QString &amount, const QString &balance, const QString &descript) override;
    void pointsSms(const QString &mobileNo, const QString &dateTime, int points, int pointsBalance) override;
    void wxPoints(const QString &vipId, const QString &time, const QString &points, const QString &balance,
                  const QString &descript) override;

private:
    db::Connection &m_connection;
    CardMessageService &m_service;
};
