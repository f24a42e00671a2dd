#include "ClientMessageHistory.h"

#include "db/Connection.h"
#include "db/SqlQuote.h"
#include "messages/MobileMsgRow.h"

#include <QRandomGenerator>
#include <QStringList>

namespace {

const char16_t *const kOrdinaryTexts[] = {u"%1您好,本周五晚新到一批进口红酒,欢迎光临!", u"%1您好,周末欢唱套餐八折,期待您的光临。",
                                          u"尊敬的%1,感谢您一直以来的支持,本月到店赠果盘一份。"};

} // namespace

ClientMessageCounts AddClientMessages(db::Connection &connection, const QDate &businessDate, unsigned seed)
{
    ClientMessageCounts counts;
    const db::ResultSet clients = connection.query(
        QStringLiteral("Select CM_ID,CM_GuestName,CM_PhoneNo,CM_Birthday From ClientMaster Where CM_ID>0 Order By CM_ID"));
    QRandomGenerator random(seed);
    const QString clerks[] = {QStringLiteral("王经理"), QStringLiteral("李经理")};
    for (int row = 0; row < clients.rowCount(); ++row) {
        const QVariant id = clients.at(row, 0);
        const QString name = clients.at(row, 1).toString();
        const QString mobile = clients.at(row, 2).toString().trimmed();
        if (mobile.isEmpty())
            continue;
        MobileMsgRow message;
        message.mobileNo = mobile;
        message.sendBeginTime = 17;
        message.sendEndTime = 18;
        message.clientId = id;
        message.sendClerk = clerks[random.bounded(2)];

        // About one client in six got an ordinary message in the last two weeks.
        if (random.bounded(6) == 0) {
            const int daysAgo = random.bounded(14);
            message.msg = QString::fromUtf16(kOrdinaryTexts[random.bounded(3)]).arg(name);
            message.dateTime = businessDate.addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd"));
            message.type = 1;
            message.sendDay = businessDate.addDays(-daysAgo + 1);
            InsertMobileMsg(connection, message);
            ++counts.ordinary;
        }
        // Birthday reminders of this month, a day ahead, for about half of those born in it.
        const QDate born = QDate::fromString(clients.at(row, 3).toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (born.isValid() && born.month() == businessDate.month() && random.bounded(2) == 0) {
            const QDate birthday(businessDate.year(), born.month(), born.day());
            if (!birthday.isValid())
                continue; // 29 February of a common year
            message.msg = QStringLiteral("%1,祝您%2生日快乐!本店为您准备了生日果盘。").arg(name, birthday.toString(QStringLiteral("yyyy-MM-dd")));
            message.dateTime = businessDate.toString(QStringLiteral("yyyy-MM-dd"));
            message.type = 2;
            message.sendDay = birthday.addDays(-1);
            InsertMobileMsg(connection, message);
            ++counts.birthday;
        }
    }
    // The sending station has sent what was due before the business date.
    counts.sent = connection.execute(QStringLiteral("Update MobileMsgs Set MM_IfSended=1,MM_IfSuccess=1 Where Not MM_ClientMasterID Is Null "
                                                    "And MM_SendDateTime<%1")
                                         .arg(db::sqlDate(businessDate)));
    return counts;
}
