#include "messages/WeiXinMsg.h"

#include "messages/CardMessageService.h"
#include "core/ErrorFiles.h"
#include "db/Command.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <exception>

namespace {

// The text as the inside of a JSON string: quotes, backslashes and control characters escaped.
QString jsonEscaped(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(2, array.size() - 4)); // inside ["..."]
}

QString coloured(const QString &key, const QString &colour, const QString &value)
{
    return QStringLiteral("\"%1\":{\"color\":\"%2\",\"value\":\"%3\"}").arg(key, colour, jsonEscaped(value));
}

double numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

struct MessageTemplate
{
    QString id; // WMT_ID
    QString templateId;
    QString callBack;
};

} // namespace

UWeiXinMsg::UWeiXinMsg(db::Connection &connection, CardMessageService &service)
    : m_connection(connection), m_service(service)
{
}

void UWeiXinMsg::SendWxConsumeMsg(const QString &vipId, const QString &amount, const QString &balance,
                                  const QString &descript)
{
    if (numberOf(amount) != 0)
        SendWxCardMsg(vipId, amount, balance, descript, kConsumeTemplateType);
}

void UWeiXinMsg::SendWxPointsMsg(const QString &vipId, const QString &time, const QString &points,
                                 const QString &balance, const QString &descript)
{
    if (numberOf(points) != 0)
        send({vipId, kPointsTemplateType, time, points, balance, descript});
}

void UWeiXinMsg::SendWxCardMsg(const QString &vipId, const QString &amount, const QString &balance,
                               const QString &descript, const QString &templateType)
{
    send({vipId, templateType, QString(), amount, balance, descript});
}

void UWeiXinMsg::send(const CardNotice &notice)
{
    const db::ResultSet store = m_connection.query(QStringLiteral(" Select SI_CS_ID,SI_CS_Name from Sys_SysInfo"));
    if (store.rowCount() == 0 || store.at(0, 0).toString().trimmed().isEmpty())
        return;
    const QString storeId = store.at(0, 0).toString().trimmed();
    const QString storeName = store.at(0, 1).toString();

    const db::ResultSet templ = m_connection.query(
        QStringLiteral("Select WMT_ID,WMT_TemplateID,WMT_CallBack from WX_MsgTemplate Where WMT_TemplateType=")
        + db::sqlQuote(notice.templateType));
    if (templ.rowCount() == 0)
        return;
    const MessageTemplate message{templ.at(0, 0).toString(), templ.at(0, 1).toString(), templ.at(0, 2).toString()};

    bool numeric = false;
    const qlonglong cardId = notice.vipId.trimmed().toLongLong(&numeric);
    if (!numeric)
        return; // no card can have this id
    const db::ResultSet card = m_connection.query(QStringLiteral("Select VCM_CardNo from VIPCardMaster Where VCM_ID=")
                                                  + QString::number(cardId));
    const QString cardNo = card.rowCount() > 0 ? card.at(0, 0).toString() : QString();

    // From here on a failure only ends the notice.
    try {
        const QString vipId = QString::number(cardId);
        const std::optional<QByteArray> reply = m_service.post(
            kAccountsPath, QStringLiteral("{\"CS_ID\":\"%1\",\"VCM_ID\":\"%2\"}").arg(jsonEscaped(storeId), vipId));
        if (!reply)
            return;
        const QJsonDocument document = QJsonDocument::fromJson(*reply);
        const QJsonArray accounts = document.object().value(QStringLiteral("result")).toArray();
        if (accounts.isEmpty())
            return;

        const QString serverTime =
            m_connection.query(QStringLiteral("select CONVERT(varchar(100), GETDATE(), 20) as curTime")).at(0, 0).toString();
        const QString remark = storeName + QStringLiteral(":感谢您的使用 ") + serverTime;
        const QString blue = QStringLiteral("#0000FF");
        QStringList members;
        if (notice.templateType == kPointsTemplateType) {
            members = {coloured(QStringLiteral("first"), blue, QStringLiteral("您的会员积分已经变动了")),
                       coloured(QStringLiteral("keyword1"), blue, cardNo),
                       coloured(QStringLiteral("keyword2"), blue, notice.time),
                       coloured(QStringLiteral("keyword3"), blue, notice.amount),
                       coloured(QStringLiteral("keyword4"), blue, notice.balance),
                       coloured(QStringLiteral("keyword5"), blue, notice.descript)};
        } else {
            members = {coloured(QStringLiteral("first"), blue, QStringLiteral("您的会员卡已消费成功")),
                       coloured(QStringLiteral("keyword1"), blue, cardNo),
                       coloured(QStringLiteral("keyword2"), blue, notice.descript),
                       coloured(QStringLiteral("keyword3"), blue, notice.amount),
                       coloured(QStringLiteral("keyword4"), blue, notice.balance)};
        }
        members << coloured(QStringLiteral("remark"), QStringLiteral("#000000"), remark);
        const QString head = QStringLiteral("{\"data\":{") + members.join(u',') + QStringLiteral("},\"template_id\":\"")
                             + jsonEscaped(message.templateId) + QStringLiteral("\",\"topcolor\":\"#000000\",");

        db::Command insert(&m_connection);
        insert.setCommandText(QStringLiteral(" Insert into WX_Msg(CS_ID,WM_WXUserID,WMT_ID,WM_Msg,WM_DateTime) Values "
                                             "(:CS_ID,:WM_WXUserID,:WMT_ID,:WM_Msg,GETDATE())"));
        for (const QJsonValue &item : accounts) {
            const QJsonObject entry = item.toObject();
            const QString account = entry.value(QStringLiteral("WVM_WXUserID")).toVariant().toString();
            const QString cardCode = entry.value(QStringLiteral("WVM_WXKB_CardCode")).toVariant().toString();
            // One account the service names wrongly costs that account its message, not the others theirs.
            const auto skip = [&](const QString &reason) {
                AppendDailyErrorLine(QStringLiteral("SendWxCardMsg Error:"),
                                     QStringLiteral("VCM_ID=%1 WM_WXUserID=\"%2\" %3").arg(vipId, jsonEscaped(account), reason));
            };
            if (account.contains(QChar(u'\0'))) {
                skip(QStringLiteral("account id with a NUL character, no message stored"));
                continue;
            }
            const QString text = head
                                 + QStringLiteral("\"url\":\"%1&CardCode=%2&state=%3\",\"touser\":\"%4\"}")
                                       .arg(jsonEscaped(message.callBack), jsonEscaped(cardCode), jsonEscaped(storeId),
                                            jsonEscaped(account));
            insert.clearParameters();
            insert.setParameter(QStringLiteral("CS_ID"), storeId);
            insert.setParameter(QStringLiteral("WM_WXUserID"), account);
            insert.setParameter(QStringLiteral("WMT_ID"), message.id);
            insert.setParameter(QStringLiteral("WM_Msg"), text);
            try {
                insert.execute();
            } catch (const db::DbError &e) {
                skip(e.message());
            }
        }

        const QString balanceKey = notice.templateType == kPointsTemplateType ? QStringLiteral("VCM_JiFenYuE_Zong")
                                                                              : QStringLiteral("VCM_Balance");
        m_service.post(kBalancePath, QStringLiteral("{\"CS_ID\":\"%1\",\"VCM_ID\":\"%2\",\"%3\":\"%4\"}")
                                         .arg(jsonEscaped(storeId), vipId, balanceKey, jsonEscaped(notice.balance)));
    } catch (const std::exception &) {
        // A notice never fails the operation that sent it.
    }
}
