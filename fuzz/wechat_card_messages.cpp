// The card-message service's list of a card's WeChat accounts, stored as one WX_Msg row per
// account on an embedded database: whatever the list holds, the notice neither crashes nor
// stores a message that is not JSON.
#include "FuzzSupport.h"

#include "messages/CardMessageService.h"
#include "messages/WeiXinMsg.h"
#include "db/Connection.h"
#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

class FuzzedService : public CardMessageService
{
public:
    std::optional<QByteArray> post(const QString &path, const QString &) override
    {
        if (path == UWeiXinMsg::kAccountsPath)
            return accounts;
        return QByteArray("{}");
    }
    QByteArray accounts;
};

db::Connection &venue()
{
    static QTemporaryDir folder;
    // Never destroyed: at exit Qt's SQL module is gone before the statics are.
    static db::Connection &connection = *new db::Connection;
    if (!connection.isConnected()) {
        // The day's error file is written to the current folder.
        QDir::setCurrent(folder.path());
        const QString file = folder.filePath(QStringLiteral("venue.db"));
        QFile(file).open(QIODevice::WriteOnly); // the engine opens only a file that exists
        if (!connection.open(QStringLiteral("Provider=SQLite;Data Source=\"%1\"").arg(file)))
            fuzzFail("the embedded database does not open", __FILE__, __LINE__);
        connection.executeNative(QStringLiteral(
            "CREATE TABLE Sys_SysInfo (SI_CS_ID varchar(20), SI_CS_Name varchar(50));"
            "CREATE TABLE WX_MsgTemplate (WMT_ID int, WMT_TemplateID varchar(100), WMT_CallBack varchar(200),"
            " WMT_TemplateType varchar(20));"
            "CREATE TABLE VIPCardMaster (VCM_ID int, VCM_CardNo varchar(30));"
            "CREATE TABLE WX_Msg (WM_ID integer primary key, CS_ID varchar(20), WM_WXUserID varchar(100), WMT_ID int,"
            " WM_Msg text, WM_DateTime datetime);"
            "INSERT INTO Sys_SysInfo VALUES ('8801', '星光店');"
            "INSERT INTO WX_MsgTemplate VALUES (3, 'tpl-consume', 'http://wx.example/card?a=1', 'vipxiaofei'),"
            " (4, 'tpl-points', 'http://wx.example/points?a=1', 'vipjifen');"
            "INSERT INTO VIPCardMaster VALUES (1001, 'A1001');"));
    }
    return connection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    db::Connection &connection = venue();
    connection.executeNative(QStringLiteral("DELETE FROM WX_Msg"));
    FuzzedService service;
    service.accounts = fuzzBytes(data, size);
    UWeiXinMsg messages(connection, service);
    try {
        messages.SendWxConsumeMsg(QStringLiteral("1001"), QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("会员消费"));
        messages.SendWxPointsMsg(QStringLiteral("1001"), QStringLiteral("2026-12-12 20:15:00"), QStringLiteral("8"),
                                 QStringLiteral("120"), QStringLiteral("消费积分"));
    } catch (const db::DbError &) {
        fuzzFail("a stored notice raised a database error", __FILE__, __LINE__);
    }
    const db::ResultSet stored = connection.executeNative(QStringLiteral("SELECT WM_Msg FROM WX_Msg"));
    for (int row = 0; row < stored.rowCount(); ++row) {
        QJsonParseError error;
        QJsonDocument::fromJson(stored.at(row, 0).toString().toUtf8(), &error);
        FUZZ_CHECK(error.error == QJsonParseError::NoError);
    }
    return 0;
}
