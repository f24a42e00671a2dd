#include "clients/frmSendMobileMsgOfHisClient.h"

#include "clients/ClientWindowOptions.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

TfrmSendMobileMsgOfHisClient::TfrmSendMobileMsgOfHisClient(QWidget *parent)
    : SmsComposeWindow(parent)
{
    setWindowTitle(QStringLiteral("发送短信--历史常客"));
    addRecipientBoxes();

    addPlaceholderLabel(QStringLiteral("[G]"), QStringLiteral("客人姓名"), QStringLiteral("#c00000"));
    addPlaceholderLabel(QStringLiteral("[SR]"), QStringLiteral("生日"), QStringLiteral("#008000"));
    rbSendType2->setEnabled(false);
    edtBirthDayBefore->setEnabled(false);
}

void TfrmSendMobileMsgOfHisClient::Prepare(const QVariantMap &options)
{
    m_conditions = options.value(ClientSmsOptions::ClientConditions).toString();
    const qint64 id = options.value(ClientSmsOptions::ClientId).toLongLong();
    m_clientId = id > 0 ? std::optional<qint64>(id) : std::nullopt;
    edtClientName->setText(isSingle() ? options.value(ClientSmsOptions::ClientName).toString() : QString());
    m_birthdayYear = options.value(ClientSmsOptions::BirthdayYear).toInt();
    m_birthdayMonth = options.value(ClientSmsOptions::BirthdayMonth).toInt();
    if (m_birthdayMonth < 1 || m_birthdayMonth > 12 || m_birthdayYear < 1)
        m_birthdayYear = m_birthdayMonth = 0;
    const bool birthdays = hasBirthdaySelection();
    edtBirthDay->setText(birthdays ? QStringLiteral("%1年%2月").arg(m_birthdayYear).arg(m_birthdayMonth) : QString());
    rbSendType2->setEnabled(birthdays);
    edtBirthDayBefore->setEnabled(birthdays);
    preset();
}

QList<SmsRecipient> TfrmSendMobileMsgOfHisClient::readRecipients()
{
    QString sql = QStringLiteral("Select CM_ID,CM_GuestName,CM_PhoneNo,CM_Birthday From ClientMaster Where ");
    if (isSingle()) {
        sql += QStringLiteral("CM_ID=%1").arg(*m_clientId);
    } else if (hasBirthdaySelection()) {
        sql += QStringLiteral("(CM_ID>0) And (Not CM_Birthday Is Null) ") + m_conditions;
        // No birthday date in a common year: such clients are neither asked about nor counted.
        if (!QDate::isLeapYear(m_birthdayYear))
            sql += QStringLiteral(" And (Not (Month(CM_Birthday)=2 And Day(CM_Birthday)=29)) ");
    } else {
        sql += QStringLiteral("(CM_ID>0) ") + m_conditions;
    }
    db::Dataset rows(&Sysset->acOkSys);
    rows.open(sql);
    QList<SmsRecipient> recipients;
    for (rows.first(); !rows.eof(); rows.next()) {
        SmsRecipient recipient;
        recipient.clientId = rows.fieldByName(QStringLiteral("CM_ID")).value();
        recipient.name = rows.fieldByName(QStringLiteral("CM_GuestName")).asString();
        recipient.mobileNo = rows.fieldByName(QStringLiteral("CM_PhoneNo")).asString();
        const db::Field birthday = rows.fieldByName(QStringLiteral("CM_Birthday"));
        if (!birthday.isNull())
            recipient.birthday = birthday.asDate();
        recipients.append(recipient);
    }
    return recipients;
}

QString TfrmSendMobileMsgOfHisClient::confirmation() const
{
    if (isSingle())
        return QStringLiteral("是否确认发送短信给常客:") + edtClientName->text() + u'?';
    // The rows to be queued: clients without a number (or, for a reminder, without a birthday
    // date) are not counted.
    return QStringLiteral("根据之前的查询选项,将发送:%1条记录,是否确认?").arg(plannedRows());
}

void TfrmSendMobileMsgOfHisClient::completeSettings(SmsBatchSettings &settings) const
{
    // A birthday date is the client's month and day in the selection year (none for 29
    // February in a common year).
    if (hasBirthdaySelection()) {
        settings.birthdayFrom = QDate(m_birthdayYear, 1, 1);
        settings.birthdayTo = QDate(m_birthdayYear, 12, 31);
    }
    settings.bySettings = false;
    settings.dropsPastSendDay = false;
}

QString TfrmSendMobileMsgOfHisClient::outboxTables() const
{
    return QStringLiteral("MobileMsgs MM Inner Join ClientMaster CM On CM.CM_ID=MM.MM_ClientMasterID");
}

QString TfrmSendMobileMsgOfHisClient::outboxNameField() const
{
    return QStringLiteral("CM_GuestName");
}

QString TfrmSendMobileMsgOfHisClient::outboxRecipientCondition() const
{
    // Opened for one client, the outbox holds (and a batch delete reaches) that client's rows only.
    return isSingle() ? QStringLiteral(" And (MM_ClientMasterID=%1)").arg(*m_clientId)
                      : QStringLiteral(" And (Not MM_ClientMasterID Is Null)");
}
