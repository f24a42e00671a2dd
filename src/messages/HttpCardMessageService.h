#pragma once

#include "messages/CardMessageService.h"

// The card-message service over HTTP on the host of sysconf.ini "Member"/"CardMessageHost",
// waiting at most "CardMessageTimeoutSeconds": the request text goes out in GBK, the reply
// body comes back as it is. No host configured: no reply.
class HttpCardMessageService : public CardMessageService
{
public:
    std::optional<QByteArray> post(const QString &path, const QString &request) override;
};
