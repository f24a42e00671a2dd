#pragma once

#include "messages/SmsBatch.h"

#include <QDialog>
#include <QList>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class TMaskDate;

namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// The compose-and-outbox window of the SMS to members or regular clients. The left side composes
// one text for a selection (ordinary message on a chosen day, or birthday reminder some days
// ahead, in an hour window) and queues it row by row; every send ends with the count message.
// The right side lists the queued messages of the window's recipients (the outbox) and deletes
// those not sent yet. A subclass says who the recipients are and how the outbox is joined.
class SmsComposeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SmsComposeWindow(QWidget *parent = nullptr);

    // Presets that read the business date; called once the shared module is there.
    void preset();

    // "&O.发送": queues the typed text for the recipients, then loads the outbox.
    void send();
    // "Q.查询".
    void loadOutbox();
    // "&D.删除单条" and "&P.批量删除".
    void deleteCurrent();
    void deleteBatch();

    // Compose side.
    QPlainTextEdit *edtMsg = nullptr;
    QRadioButton *rbSendType1 = nullptr; // "普通短信--指定日期:"
    QDateEdit *dtSendDate = nullptr;
    QRadioButton *rbSendType2 = nullptr; // "生日提醒--提前"
    QSpinBox *edtBirthDayBefore = nullptr;
    QSpinBox *edtTongZhiKaiShiShiJian = nullptr; // "发送时间:"
    QSpinBox *edtTongZhiJieShuShiJian = nullptr; // "到:"
    QPushButton *btnSend = nullptr;
    QPushButton *btnClose = nullptr;

    // The recipient row, made by addRecipientBoxes().
    QLineEdit *edtClientName = nullptr; // "接收客人:"
    QLineEdit *edtBirthDay = nullptr;   // "生日:"

    // Outbox side.
    QRadioButton *rbTypeAll = nullptr;
    QRadioButton *rbTypeOrdinary = nullptr;
    QRadioButton *rbTypeBirthday = nullptr;
    TMaskDate *dtCreateBegin = nullptr;
    TMaskDate *dtCreateEnd = nullptr;
    TMaskDate *dtSendBegin = nullptr;
    TMaskDate *dtSendEnd = nullptr;
    QPushButton *btnQuery = nullptr;
    controls::ResultGrid *grdHisMMsg = nullptr;
    controls::GridEmptyText *outboxEmptyText = nullptr;
    db::Dataset *qryHisMMsg = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnBatchDelete = nullptr;

    // The conditions of the outbox as last loaded (after "Where "); empty before the first load.
    QString outboxConditions() const { return m_outboxConditions; }

protected:
    // The people the text goes to, read when "&O.发送" is pressed. Raises db::DbError.
    virtual QList<SmsRecipient> readRecipients() = 0;
    // The question asked before queueing.
    virtual QString confirmation() const = 0;
    // While the question is asked: how many rows the send will queue.
    int plannedRows() const { return m_plannedRows; }
    // The settings beyond the compose side's own (receive options, birthday range).
    virtual void completeSettings(SmsBatchSettings &settings) const = 0;
    // The outbox's tables ("MobileMsgs MM Inner Join ... On ..."), the column with the
    // recipient's name, and the condition that keeps the window's recipients (" And (...)").
    virtual QString outboxTables() const = 0;
    virtual QString outboxNameField() const = 0;
    virtual QString outboxRecipientCondition() const = 0;

    // Room in the compose side for a subclass's own rows (the recipient, receive options).
    QVBoxLayout *composeTop() const { return m_composeTop; }
    QVBoxLayout *composeOptions() const { return m_composeOptions; }
    // The read-only recipient row at the top of the compose side: "接收客人:" and "生日:".
    void addRecipientBoxes();
    // Coloured labels naming a placeholder and what it stands for.
    void addPlaceholderLabel(const QString &placeholder, const QString &meaning, const QString &color);
    // The business date the window works on.
    QDate businessDate() const { return m_businessDate; }

private:
    void buildComposeSide(QWidget *side);
    void buildOutboxSide(QWidget *side);
    void updateDeleteButtons();
    SmsBatchSettings composedSettings() const;
    QString outboxStatement(const QString &conditions) const;

    QVBoxLayout *m_composeTop = nullptr;
    QVBoxLayout *m_composeOptions = nullptr;
    QLayout *m_placeholders = nullptr;
    QDate m_businessDate;
    QString m_outboxConditions;
    int m_plannedRows = 0;
};
