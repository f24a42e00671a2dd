#pragma once

#include <QString>

class CardMessageService;
namespace db {
class Connection;
}

// The WeChat card messages of the member notices: one WX_Msg row per WeChat account that the
// card-message service names for the card, then one push of the card's new balance (or points
// balance) to the service. The values put into a message are JSON-escaped, so every WM_Msg is
// a JSON text that parses. Nothing is reported to the caller: a missing store, template or
// account list stops the notice quietly; a database error before the service is asked goes on
// to the caller as db::DbError, any failure after that only ends the notice. An account whose
// message cannot be stored (an id holding a NUL character, a failed insert) is skipped with a
// line in the day's error file; the other accounts still get theirs.
class UWeiXinMsg
{
public:
    UWeiXinMsg(db::Connection &connection, CardMessageService &service);

    // A card deduction or refund: nothing when `amount` read as a number is 0 (or not a number).
    void SendWxConsumeMsg(const QString &vipId, const QString &amount, const QString &balance, const QString &descript);
    // A points credit: nothing when `points` read as a number is 0 (or not a number).
    void SendWxPointsMsg(const QString &vipId, const QString &time, const QString &points, const QString &balance,
                         const QString &descript);
    // Stores the consumption messages ("vipxiaofei") or points messages ("vipjifen") and pushes
    // the balance, whatever the amount.
    void SendWxCardMsg(const QString &vipId, const QString &amount, const QString &balance, const QString &descript,
                       const QString &templateType);

    static inline const QString kConsumeTemplateType = QStringLiteral("vipxiaofei");
    static inline const QString kPointsTemplateType = QStringLiteral("vipjifen");
    static inline const QString kAccountsPath = QStringLiteral("/baas/myself/cswxplane/getWxCardByVCMID");
    static inline const QString kBalancePath = QStringLiteral("/baas/myself/cswxplane/upWxCardBalance");

private:
    // The fields a message shows, apart from the store and the accounts.
    struct CardNotice
    {
        QString vipId;
        QString templateType;
        QString time;    // points only
        QString amount;  // consumption: the amount; points: the points
        QString balance; // consumption: the card's total; points: the points balance
        QString descript;
    };
    void send(const CardNotice &notice);

    db::Connection &m_connection;
    CardMessageService &m_service;
};
