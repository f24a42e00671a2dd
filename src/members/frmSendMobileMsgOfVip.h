#pragma once

#include "messages/SmsComposeWindow.h"

#include <QDate>
#include <QVariantMap>

#include <optional>

class QLineEdit;

// Hand-over of "发送短信--会员" through the window registry (WindowRequest): the argument is
// the chosen card's VCM_ID for a single send, empty for the whole list; the options are below.
namespace MemberSmsOptions {
// QString: the member query's statement as last run (QueryWindow::lastStatement()); its rows
// carry VCM_ID, VCT_Name, VCM_GuestName, VCM_MobileNo, VCM_Birthday, VCM_DX_YouHuiTongZhi and
// VCM_DX_JieShouShengRiZhuFu.
inline constexpr QLatin1StringView Statement("Statement");
// QString: the guest name shown in "接收客人:" (single send).
inline constexpr QLatin1StringView GuestName("GuestName");
// QDate, QDate: the member query's "过生日在:" range when its start is filled; a birthday date
// is the member's birthday inside it. Without them birthday reminders are not offered.
inline constexpr QLatin1StringView BirthdayFrom("BirthdayFrom");
inline constexpr QLatin1StringView BirthdayTo("BirthdayTo");
} // namespace MemberSmsOptions

// "发送短信--会员": composes an ordinary message or a birthday reminder to one member or to the
// member query's whole list, honouring the members' receive options, and keeps the outbox of
// those members' queued messages.
class TfrmSendMobileMsgOfVip : public SmsComposeWindow
{
    Q_OBJECT

public:
    explicit TfrmSendMobileMsgOfVip(QWidget *parent = nullptr);

    // Takes the hand-over (see MemberSmsOptions) and presets the boxes.
    void Prepare(const QString &vipId, const QVariantMap &options);

    QRadioButton *rbHuiYuanJieShouFangShi0 = nullptr; // "全部会员接收"
    QRadioButton *rbHuiYuanJieShouFangShi1 = nullptr; // "按会员设置"

protected:
    QList<SmsRecipient> readRecipients() override;
    QString confirmation() const override;
    void completeSettings(SmsBatchSettings &settings) const override;
    QString outboxTables() const override;
    QString outboxNameField() const override;
    QString outboxRecipientCondition() const override;

private:
    bool isSingle() const { return m_vipId.has_value(); }

    QString m_statement;
    std::optional<qint64> m_vipId;
    QDate m_birthdayFrom;
    QDate m_birthdayTo;
};
