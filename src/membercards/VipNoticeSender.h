#pragma once

#include "membercards/VipServices.h"

class CardMessageService;
namespace db {
class Connection;
}

// The member notices of the card operations on a connection: the SMS of templates 19 and 9
// with the store's name, and the WeChat card messages through the card-message service.
// Without a connection it uses the shared connection of the moment.
class VipNoticeSender : public VipNotices
{
public:
    VipNoticeSender(db::Connection *connection, CardMessageService &service) : m_connection(connection), m_service(service) {}

    void consumeSms(const QString &mobileNo, const QString &dateTime, const QString &roomNo, double amount, double balance) override;
    void wxConsume(const QString &vipId, const QString &amount, const QString &balance, const QString &descript) override;
    void pointsSms(const QString &mobileNo, const QString &dateTime, int points, int pointsBalance) override;
    void wxPoints(const QString &vipId, const QString &time, const QString &points, const QString &balance,
                  const QString &descript) override;

private:
    db::Connection &connection() const;

    db::Connection *m_connection;
    CardMessageService &m_service;
};
