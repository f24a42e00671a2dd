#include "messages/HttpCardMessageService.h"

#include "core/GbkText.h"
#include "core/TSysset.h"
#include "platform/HttpPost.h"

#include <QUrl>

std::optional<QByteArray> HttpCardMessageService::post(const QString &path, const QString &request)
{
    const MemberServiceSettings &settings = Sysset->Settings.member;
    if (settings.cardMessageHost.isEmpty())
        return std::nullopt;
    const HttpReply reply = HttpPost(QUrl(QStringLiteral("http://") + settings.cardMessageHost + path), toGbk(request),
                                     QByteArrayLiteral("application/json; charset=GBK"),
                                     std::chrono::seconds(settings.cardMessageTimeoutSeconds));
    if (!reply.answered())
        return std::nullopt;
    return reply.body;
}
