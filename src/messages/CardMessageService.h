#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The card-message service that names a member card's WeChat accounts and takes the card's new
// balance: one blocking request per call on its host (sysconf.ini "Member"/"CardMessageHost").
class CardMessageService
{
public:
    virtual ~CardMessageService() = default;
    // Posts the JSON request text to `path` ("/baas/myself/...") and answers the reply body, or
    // nothing when no reply came (refused, timed out, an HTTP error status).
    virtual std::optional<QByteArray> post(const QString &path, const QString &request) = 0;
};
