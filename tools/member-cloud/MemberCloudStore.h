#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

// The cards the member-cloud peer keeps, seeded from a JSON file (see README.md). Each card
// carries the 34 keys of the card record it answers command 61110 with, its chip id, its
// stored password, its four balances, its points and the WeChat accounts bound to it. Safe to
// use from any thread: every call copies in or out under one lock.
class MemberCloudStore
{
public:
    struct WeChatAccount
    {
        QString userId; // "WVM_WXUserID"
        QString cardCode; // "WVM_WXKB_CardCode"
    };

    struct Card
    {
        QString vipId; // "VIPMasterID"
        QString cardNo; // "CardNo"
        QString cardId; // chip id, "CardID"
        QString password; // "PassWord", handed back as stored (scrambled)
        int vipState = 0; // "VipState": 0 normal, 1 reported lost, 2 stopped, 3 expired
        double paid = 0; // "BalanceOfPayed" (BJ)
        double gift = 0; // "BalanceOfKaZeng" (ZS), card gifts valid today
        double limited = 0; // "BalanceOfXianGou" (KZXG)
        double giftAllDates = 0; // "BalanceOfKaZengAllDates" (KZBGQ), card gifts whatever their dates
        int points = 0; // "JiFenYuE"
        QJsonObject record; // the other record keys as seeded
        QList<WeChatAccount> weChat;
        QString pushedBalance; // last "VCM_Balance" pushed by the card-message service
        QString pushedPoints; // last "VCM_JiFenYuE_Zong" pushed

        double total() const { return paid + gift; }
    };

    // What a deduction (positive amounts) or refund (negative amounts) came to.
    struct DeductResult
    {
        bool ok = false;
        QString message; // the refusal, for "EM"
    };

    // The record keys of command 61110 in the order the card record lists them.
    static const QStringList &recordKeys();

    // Replaces the store with the file's cards. False with a message naming the fault.
    bool loadFile(const QString &path, QString *error);
    bool loadJson(const QByteArray &json, QString *error);

    // The store number the cards belong to: requests for another one are refused. Empty (the
    // default) accepts every store.
    QString storeId() const;

    std::optional<Card> cardByVipId(const QString &vipId) const;
    // The card found by the last of the given keys (member id over chip id over card number).
    std::optional<Card> findCard(const QString &cardNo, const QString &cardId, const QString &vipId) const;
    void putCard(const Card &card);

    // The 34 record keys for the card, balances and points as they stand now.
    static QJsonObject recordOf(const Card &card);
    // The 34 record keys with empty values, as a failed lookup answers them.
    static QJsonObject emptyRecord();

    // Takes PayMoney from the paid balance and PayOfFreeMoney from the card gifts (negative
    // amounts give them back). Refused for an unknown, lost or stopped card, and for an amount
    // above its balance unless `mayGoNegative`. With `commit` false nothing is moved.
    DeductResult deduct(const QString &vipId, double payMoney, double payOfFreeMoney, bool mayGoNegative, bool commit);

    void notePushedBalance(const QString &vipId, const QString &balance);
    void notePushedPoints(const QString &vipId, const QString &points);

private:
    static Card cardFromJson(const QJsonObject &object);

    mutable QMutex m_mutex;
    QString m_storeId;
    QList<Card> m_cards;
};
