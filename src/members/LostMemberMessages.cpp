#include "members/LostMemberMessages.h"

#include "controls/QuerySql.h"
#include "controls/QueryWindow.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "members/MemberWindowRequests.h"

#include <QDialog>
#include <optional>

namespace members {

void queueLostMemberMessage(db::Connection &connection, const LostMemberMessage &message, const QString &mobileNo,
                            const QString &card)
{
    QString columns = QStringLiteral("MM_Msg,MM_MobileNo,MM_ReceiveOrSendFlag,MM_DateTime,MM_VCM_ID,MM_SendClerk");
    QString values = QStringLiteral("%1,%2,'S',%3,%4,%5")
                         .arg(controls::sqlNText(message.text), controls::sqlNText(mobileNo),
                              db::sqlQuote(GetServerDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                              card.trimmed().isEmpty() ? QStringLiteral("Null") : QString::number(card.toLongLong()),
                              controls::sqlNText(Sysset ? Sysset->OperatorName : QString()));
    if (message.atTime) {
        columns += QStringLiteral(",MM_SendDateTime,MM_SendBeginTime,MM_SendEndTime");
        values += QStringLiteral(",%1,%2,%3")
                      .arg(db::sqlQuote(message.sendDate.toString(QStringLiteral("yyyy-MM-dd"))))
                      .arg(message.beginHour)
                      .arg(message.endHour);
    }
    connection.execute(QStringLiteral("Insert Into MobileMsgs (%1) Values (%2)").arg(columns, values));
}

namespace {

// The compose dialog for `name` and `mobileNo`; nothing when it was cancelled.
std::optional<LostMemberMessage> compose(controls::QueryWindow &window, const QString &name, const QString &mobileNo, bool batch)
{
    std::optional<LostMemberMessage> composed;
    const QVariantMap options{{ComposeDialog::MobileNo, mobileNo}, {ComposeDialog::Batch, batch}};
    WindowRegistry::showModal({QStringLiteral("TfrmSendMobileMsg"), QStringLiteral("发送短信"), true, name, options}, &window,
                              [&composed](QDialog *dialog, int result) {
                                  if (result != QDialog::Accepted)
                                      return;
                                  LostMemberMessage message;
                                  message.text = dialog->property(ComposeResult::MessageText).toString();
                                  message.atTime = dialog->property(ComposeResult::SendAtTime).toBool();
                                  message.sendDate = dialog->property(ComposeResult::SendDate).toDate();
                                  message.beginHour = dialog->property(ComposeResult::BeginHour).toInt();
                                  message.endHour = dialog->property(ComposeResult::EndHour).toInt();
                                  composed = message;
                              });
    return composed;
}

QString field(const db::Dataset &rows, const char *name)
{
    return rows.fieldByName(QLatin1String(name)).asString().trimmed();
}

} // namespace

void sendToCurrentMember(controls::QueryWindow &window)
{
    const db::Dataset &rows = window.dataset();
    const QString mobileNo = field(rows, "VCM_MobileNo");
    if (mobileNo.isEmpty()) {
        ShowMsg(QStringLiteral("会员手机号为空,不能发送短信!"));
        return;
    }
    const std::optional<LostMemberMessage> message = compose(window, field(rows, "VCM_GuestName"), mobileNo, false);
    if (!message || !Sysset)
        return;
    try {
        queueLostMemberMessage(Sysset->acOkSys, *message, mobileNo, field(rows, "VCM_ID"));
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
}

int sendToWholeList(controls::QueryWindow &window)
{
    db::Dataset &rows = window.dataset();
    const std::optional<LostMemberMessage> message =
        compose(window, QStringLiteral("批量发送"), field(rows, "VCM_MobileNo"), true);
    if (!message || !Sysset)
        return 0;
    int queued = 0;
    try {
        for (rows.first(); !rows.eof(); rows.next()) {
            const QString mobileNo = field(rows, "VCM_MobileNo");
            if (mobileNo.isEmpty())
                continue; // no number: left out without a word
            queueLostMemberMessage(Sysset->acOkSys, *message, mobileNo, field(rows, "VCM_ID"));
            ++queued;
        }
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
    return queued;
}

} // namespace members
