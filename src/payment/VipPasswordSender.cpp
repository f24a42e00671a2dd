#include "payment/VipPasswordSender.h"

#include "messages/VipSms.h"
#include "core/MessageBox.h"
#include "core/TextScrambler.h"
#include "db/Command.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"

#include <QRandomGenerator>

VipPasswordSender::VipPasswordSender(db::Connection &connection)
    : m_connection(connection)
{
}

QString VipPasswordSender::newCode()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

bool VipPasswordSender::send(const QString &vipId)
{
    try {
        const QString now = m_connection.query(QStringLiteral("select CONVERT(varchar(100), GETDATE(), 20) as curTime"))
                                .at(0, 0)
                                .toString();
        const db::ResultSet card = m_connection.query(
            QStringLiteral("Select VCM_PassWordMode,VCM_PassWord,VCM_MobileNo From VIPCardMaster Where VCM_ID=")
            + db::sqlQuote(vipId));
        if (card.rowCount() == 0)
            return false;
        const QString mobileNo = card.at(0, 2).toString().trimmed().left(kMaxMobileLength);
        if (mobileNo.isEmpty()) {
            ShowMsg(QStringLiteral("会员没有登记手机号码!"));
            return false;
        }
        const bool oneTime = card.at(0, 0).toInt() != 0;
        const QString code = oneTime ? newCode() : UnscrambleText(card.at(0, 1).toString());
        const QString text = (QStringLiteral("尊贵的会员,本次交易的密码为:") + code + QStringLiteral(",请妥善保管!"))
                                 .left(kMaxTextLength);

        // The new code and its SMS are kept together or not at all.
        db::WriteTransaction transaction(m_connection);
        if (oneTime) {
            db::Command update(&m_connection);
            update.setCommandText(QStringLiteral("Update VIPCardMaster  Set VCM_PassWordTmp=:VCM_PassWordTmp,"
                                                 "VCM_PassWordDateTime=:VCM_PassWordDateTime Where VCM_ID=")
                                  + db::sqlQuote(vipId));
            update.setParameter(QStringLiteral("VCM_PassWordTmp"), ScrambleText(code));
            update.setParameter(QStringLiteral("VCM_PassWordDateTime"), now);
            update.execute();
        }
        if (!QueueVipSms(m_connection, mobileNo, text, now)) {
            ShowMsg(QStringLiteral("密码发送失败!"));
            return false;
        }
        transaction.commit();
    } catch (const db::DbError &) {
        ShowMsg(QStringLiteral("密码发送失败!"));
        return false;
    }
    ShowMsg(QStringLiteral("密码已经发送!"));
    return true;
}
