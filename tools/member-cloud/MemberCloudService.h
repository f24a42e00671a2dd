#pragma once

#include "member-cloud/MemberCloudStore.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The two services the peer plays, apart from HTTP: the member cloud service's commands
// (request and reply texts in GBK) and the card-message service's two paths (replies in UTF-8,
// as that service answers). Turns one request body into the reply object over the store.
class MemberCloudService
{
public:
    // What one request came to.
    struct Answer
    {
        QString bodyText; // the request body as text
        QString recordText; // 61106: the consumption record decoded from the envelope
        QJsonValue request; // the request (61106: the record) as parsed; null when it does not parse
        QJsonObject reply;
        bool utf8Reply = false; // card-message replies are UTF-8, the member cloud's GBK
    };

    static const QString kGetWxCardPath;
    static const QString kUpWxCardBalancePath;

    explicit MemberCloudService(MemberCloudStore &store);

    // The command a request target names: "61102" for "/?cmd=61102", "getWxCardByVCMID" for the
    // card-message path; empty for anything else.
    static QString commandOf(const QString &target);

    // The answer to the request. With `carryOut` false a deduction or balance push is checked
    // and answered but not made.
    Answer answer(const QString &command, const QByteArray &body, bool carryOut);

    // The reply of a refused command: "EC" and, when `message` is not empty, "EM"; command
    // 61110 carries the record keys with empty values as well.
    static QJsonObject failureReply(const QString &command, const QString &errorCode, const QString &message);
    // The reply as the bytes the service sends (GBK or UTF-8).
    static QByteArray encode(const QJsonObject &reply, bool utf8);

private:
    QJsonObject queryBalances(const QJsonObject &request) const;
    QJsonObject cardDeduct(const QJsonObject &record, bool carryOut);
    QJsonObject queryPassword(const QJsonObject &request) const;
    QJsonObject queryCardInfo(const QJsonObject &request) const;
    QJsonObject weChatAccounts(const QJsonObject &request) const;
    QJsonObject pushBalance(const QJsonObject &request, bool carryOut);
    // Refuses a request for another store than the store file's.
    std::optional<QJsonObject> refuseOtherStore(const QString &command, const QJsonObject &request) const;

    MemberCloudStore &m_store;
};
