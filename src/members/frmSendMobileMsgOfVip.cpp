#include "members/frmSendMobileMsgOfVip.h"

#include "core/TSysset.h"
#include "db/Connection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A stored date as the result set gives it (a date, a date-time or its text); NULL is none.
QDate storedDate(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

TfrmSendMobileMsgOfVip::TfrmSendMobileMsgOfVip(QWidget *parent)
    : SmsComposeWindow(parent)
{
    setWindowTitle(QStringLiteral("发送短信--会员"));
    addRecipientBoxes();

    addPlaceholderLabel(QStringLiteral("[VT]"), QStringLiteral("客人类别"), QStringLiteral("#0000ff"));
    addPlaceholderLabel(QStringLiteral("[G]"), QStringLiteral("客人姓名"), QStringLiteral("#c00000"));
    addPlaceholderLabel(QStringLiteral("[SR]"), QStringLiteral("生日"), QStringLiteral("#008000"));

    auto *receive = new QGroupBox(QStringLiteral("会员接收选项"), this);
    auto *row = new QHBoxLayout(receive);
    rbHuiYuanJieShouFangShi0 = new QRadioButton(QStringLiteral("全部会员接收"), receive);
    rbHuiYuanJieShouFangShi1 = new QRadioButton(QStringLiteral("按会员设置"), receive);
    rbHuiYuanJieShouFangShi0->setChecked(true);
    row->addWidget(rbHuiYuanJieShouFangShi0);
    row->addWidget(rbHuiYuanJieShouFangShi1);
    composeOptions()->addWidget(receive);
    rbSendType2->setEnabled(false);
    edtBirthDayBefore->setEnabled(false);
}

void TfrmSendMobileMsgOfVip::Prepare(const QString &vipId, const QVariantMap &options)
{
    m_statement = options.value(MemberSmsOptions::Statement).toString();
    bool isNumber = false;
    const qint64 id = vipId.trimmed().toLongLong(&isNumber);
    m_vipId = vipId.trimmed().isEmpty() ? std::nullopt : std::optional<qint64>(isNumber ? id : -1);
    edtClientName->setText(isSingle() ? options.value(MemberSmsOptions::GuestName).toString() : QString());
    m_birthdayFrom = options.value(MemberSmsOptions::BirthdayFrom).toDate();
    m_birthdayTo = options.value(MemberSmsOptions::BirthdayTo).toDate();
    if (m_birthdayFrom.isValid() && !m_birthdayTo.isValid())
        m_birthdayTo = m_birthdayFrom;
    const bool birthdays = m_birthdayFrom.isValid();
    edtBirthDay->setText(birthdays ? m_birthdayFrom.toString(QStringLiteral("yyyy年M月")) : QString());
    rbSendType2->setEnabled(birthdays);
    edtBirthDayBefore->setEnabled(birthdays);
    preset();
}

QList<SmsRecipient> TfrmSendMobileMsgOfVip::readRecipients()
{
    QList<SmsRecipient> recipients;
    if (m_statement.trimmed().isEmpty() || !Sysset)
        return recipients;
    QString sql = QStringLiteral("Select * From (") + m_statement + QStringLiteral(") SMSVIP");
    if (isSingle())
        sql += QStringLiteral(" Where VCM_ID=%1").arg(*m_vipId);
    else if (m_birthdayFrom.isValid())
        sql += QStringLiteral(" Where Not VCM_Birthday Is Null");
    const db::ResultSet rows = Sysset->acOkSys.query(sql);
    const auto column = [&rows](const char *name) {
        for (int index = 0; index < rows.columnCount(); ++index) {
            if (rows.fields.at(index).name.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
                return index;
        }
        return -1;
    };
    const int id = column("VCM_ID"), type = column("VCT_Name"), name = column("VCM_GuestName"), mobile = column("VCM_MobileNo"),
              birthday = column("VCM_Birthday"), offers = column("VCM_DX_YouHuiTongZhi"),
              wishes = column("VCM_DX_JieShouShengRiZhuFu");
    const auto value = [&rows](int row, int index) { return index >= 0 ? rows.at(row, index) : QVariant(); };
    for (int row = 0; row < rows.rowCount(); ++row) {
        SmsRecipient recipient;
        recipient.vipId = value(row, id);
        recipient.typeName = value(row, type).toString();
        recipient.name = value(row, name).toString();
        recipient.mobileNo = value(row, mobile).toString();
        recipient.birthday = storedDate(value(row, birthday));
        recipient.acceptsOffers = value(row, offers).toInt() > 0;
        recipient.acceptsBirthday = value(row, wishes).toInt() > 0;
        recipients.append(recipient);
    }
    return recipients;
}

QString TfrmSendMobileMsgOfVip::confirmation() const
{
    return isSingle() ? QStringLiteral("是否确认发送短信给会员:") + edtClientName->text() + u'?'
                      : QStringLiteral("是否确认群发短信?");
}

void TfrmSendMobileMsgOfVip::completeSettings(SmsBatchSettings &settings) const
{
    settings.bySettings = rbHuiYuanJieShouFangShi1->isChecked();
    settings.birthdayFrom = m_birthdayFrom;
    settings.birthdayTo = m_birthdayTo;
    settings.dropsPastSendDay = true;
}

QString TfrmSendMobileMsgOfVip::outboxTables() const
{
    return QStringLiteral("MobileMsgs MM Inner Join VIPCardMaster VCM On MM.MM_VCM_ID=VCM.VCM_ID");
}

QString TfrmSendMobileMsgOfVip::outboxNameField() const
{
    return QStringLiteral("VCM_GuestName");
}

QString TfrmSendMobileMsgOfVip::outboxRecipientCondition() const
{
    // Opened for one member, the outbox holds (and a batch delete reaches) that member's rows only.
    return isSingle() ? QStringLiteral(" And (MM_VCM_ID=%1)").arg(*m_vipId) : QStringLiteral(" And (Not MM_VCM_ID Is Null)");
}
