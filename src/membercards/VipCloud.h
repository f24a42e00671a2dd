#pragma once

#include "membercards/VipCloudJson.h"
#include "membercards/VipConsumeRec.h"

#include <QString>
#include <QUrl>

// The commands of the member cloud service.
enum VipCloudCommand {
    cmdQueryBalances = 61102,
    cmdCardDeduct = 61106,
    cmdQueryPassword = 61109,
    cmdQueryCardInfo = 61110,
};

// Texts of the member cloud service's failures.
namespace VipCloudText {
inline const QString NoConnection = QStringLiteral("连接外网失败，请检查网络连接稍后再试！");
inline const QString InvalidReply = QStringLiteral("会员中心应答无效!");
inline const QString ServiceError = QStringLiteral("会员中心返回错误:");
inline const QString DeductFailed = QStringLiteral("会员卡扣款失败！");
inline const QString DeductOutcomeUnknown = QStringLiteral("会员卡扣款结果未知,请到会员中心核对!");
} // namespace VipCloudText

// A card's balances as the service reports them ("YE", "BJ", "ZS", "KZXG", "KZBGQ"), to the cent.
struct VipCloudBalances
{
    double Total = 0;        // paid plus card gifts valid on the date
    double Paid = 0;         // recharged money
    double Gift = 0;         // card gifts valid on the date
    double Limited = 0;      // limited-purchase gifts valid on the date
    double GiftAllDates = 0; // card gifts whatever their dates
};

// "http://<host>/?cmd=<command>".
QUrl VipCloudUrl(const QString &host, int command);

// Posts one request to the service named by the "Member" settings (CloudHost, TimeoutSeconds)
// and reads its reply. No host configured: no reply.
VipCloudReply VipCloudExchange(int command, const QByteArray &request);

// The text a failed query (61102, 61109, 61110) shows: no reply, an invalid reply, the
// service's "EM", or "会员中心返回错误:" with its code when it gives none.
QString VipCloudFailureText(const VipCloudReply &reply);

// The store's own commands; each needs the store identity loaded (LoadStoreInfo) and sends
// its number as "CSID".

// 61102 on `sysDate`, showing nothing: the reply, and the balances when it succeeded (else all
// 0). A success without the five balance keys counts as an invalid reply.
VipCloudReply QueryVipBalancesAtCloud(const QString &vipId, const QString &sysDate, VipCloudBalances &balances);
// 61102 on the business date. A failure is shown with ShowMsg; false leaves every balance 0.
bool GetVipBalancesAtCloud(const QString &vipId, VipCloudBalances &balances);

// The cloud form of VipDeduct: sends the record (SysDate filled with the business date when
// empty) and, when the service takes it, reads the balances after into the record. False:
// errMsg says why. The card's balances are read first; a service that does not answer that
// read is sent nothing. When the request went out but its outcome did not come back (time-out,
// HTTP error, lost connection, unreadable reply), the card's balances are read again and
// compared with those read just before the deduction: moved by the amounts, it was taken;
// unchanged, it was not; anything else is reported as unknown with the member and amount, and
// a line in the day's error file. Writes no local table.
bool VipDeductAtCloud(QString &errMsg, TVipConsumeRec &rec);

// 61109: the member's stored password text. A failure is shown with ShowMsg.
bool GetVipPasswordAtCloud(const QString &vipId, QString &password);

// 61110: the card record's reply, whose keys the caller reads whatever "EC" says. No reply or
// an invalid reply is shown with ShowMsg; a refusal is not.
VipCloudReply QueryVipCardInfoAtCloud(const QString &cardNo, const QString &cardId, const QString &vipId,
                                      const QString &sysDate);
