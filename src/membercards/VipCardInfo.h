#pragma once

#include "membercards/VipCardInfoRec.h"

#include <QDate>
#include <QString>

class MemberCloudLookup;
class VipCardFigures;
namespace db {
class Connection;
}

// The card lookups the payment windows make before a card payment: the card record and the
// password to ask for. Each has a cloud form (the member cloud service) and a local form (the
// local card tables); `cloud` decides which, and may be null for a store that is always local.
class VipCardLookups
{
public:
    VipCardLookups(db::Connection &connection, VipCardFigures &figures, MemberCloudLookup *cloud = nullptr);

    // Reads the card found by member id, else by chip id, else by card number (the last key
    // given decides; absent keys are empty) on the business date `sysDate` ("yyyy-MM-dd") into
    // `info`. True when the card was found. Locally a member id that is not a number finds no
    // card; a card not found empties VIPMasterID and CardNo. The cloud form writes every field
    // the reply carries, keeps the two dates when the reply has none ("0000-00-00 00:00:00"),
    // and shows why when no reply or an invalid one came. A database error (the store identity,
    // the local card) goes on to the caller as db::DbError.
    bool GetVipCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId, const QString &sysDate,
                        TVipCardInfoRec &info);
    // Why the last GetVipCardInfo answered false, when nothing has said so yet: the service's
    // refusal ("EM", else "会员中心返回错误:" and its code), a record with keys missing, or
    // "会员卡不存在!" for a card not in the local tables. Empty when the failure was shown.
    QString unshownFailure() const { return m_unshownFailure; }

    // The stored password to ask the member for: the permanent one (scrambled) in password
    // mode 0, else the one-time password while it is younger than 30 whole minutes of the
    // database server's time. False when there is none to ask for, or on a failure (the cloud
    // form shows why).
    bool GetVipPassword(const QString &vipId, QString &password);

    // How long a one-time password stays valid.
    static constexpr int kOneTimePasswordMinutes = 30;

private:
    bool cloudCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId, const QString &sysDate,
                       TVipCardInfoRec &info);
    bool localCardInfo(const QString &cardNo, const QString &cardId, const QString &vipId, const QString &sysDate,
                       TVipCardInfoRec &info);
    bool cloudPassword(const QString &vipId, QString &password);
    bool localPassword(const QString &vipId, QString &password);

    db::Connection &m_connection;
    VipCardFigures &m_figures;
    MemberCloudLookup *m_cloud;
    QString m_unshownFailure;
};

// The birthday in the year of `sysDate`: empty for no birthday, and for 29 February in a year
// that has none; else "yyyy-MM-dd".
QString ThisYearsBirthday(const QDate &birthday, const QDate &sysDate);

// The two lookups on the shared connection, for the store's form (LoadStoreInfo): the cloud
// service of the "Member" settings, or the local card and points ledgers.
// `unshownFailure` (optional) receives VipCardLookups::unshownFailure of a card not found.
bool GetVipCardInfo(const QString &CardNo, const QString &CardID, const QString &VipID, const QString &SysDate,
                    TVipCardInfoRec &Info, QString *unshownFailure = nullptr);
bool GetVipPassword(const QString &VipID, QString &Password);
