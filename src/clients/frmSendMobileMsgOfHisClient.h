#pragma once

#include "messages/SmsComposeWindow.h"

#include <QVariantMap>

#include <optional>

class QLineEdit;

// "发送短信--历史常客": composes an ordinary message or a birthday reminder to one regular client
// or to the clients of the client list's last query, and keeps the outbox of those clients'
// queued messages. Opened with the options of clients/ClientWindowOptions.h. Unlike the member
// window there is no receive option, the placeholders are "[G]" and "[SR]", and a message whose
// send day has passed is queued all the same.
class TfrmSendMobileMsgOfHisClient : public SmsComposeWindow
{
    Q_OBJECT

public:
    explicit TfrmSendMobileMsgOfHisClient(QWidget *parent = nullptr);

    // Takes the hand-over (ClientSmsOptions) and presets the boxes.
    void Prepare(const QVariantMap &options);


protected:
    QList<SmsRecipient> readRecipients() override;
    QString confirmation() const override;
    void completeSettings(SmsBatchSettings &settings) const override;
    QString outboxTables() const override;
    QString outboxNameField() const override;
    QString outboxRecipientCondition() const override;

private:
    bool isSingle() const { return m_clientId.has_value(); }
    bool hasBirthdaySelection() const { return m_birthdayYear > 0 && m_birthdayMonth > 0; }

    QString m_conditions;
    std::optional<qint64> m_clientId;
    int m_birthdayYear = 0;
    int m_birthdayMonth = 0;
};
