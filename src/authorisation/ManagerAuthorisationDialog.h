#pragma once

#include "controls/TouchDialog.h"
#include "devices/CardNumberTarget.h"

#include <QList>
#include <QString>
#include <memory>

class FormVariableScope;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Dataset;
}

// What the manager-authorisation dialogs share: the password box `edtPassWord` (shown as "*",
// at most 12 characters) filled from a digit pad or, in card mode, by the card reader; "清除";
// the name of the card holder or picked manager, hidden until one is known; "&O.确定" and
// "&C.取消". While shown, the dialog is its class's open window, so the card dispatch feeds it
// when it is the active window.
class ManagerAuthorisationDialog : public TouchDialog, public CardNumberTarget
{
    Q_OBJECT

public:
    ~ManagerAuthorisationDialog() override;

    // Shows who owns a staff card: the name label shows the DA_XingMing of the personnel file
    // with that card (cardHolderSql), or is emptied and hidden when there is none; a look-up
    // that fails changes nothing.
    void ShowCardHolder(const QString &cardNo);

    // A digit button: appends the digit when the box is editable and not full.
    void digitClick(const QString &digit);
    // "清除".
    void btnClearClick();
    // "&O.确定": looks the manager up and closes with mrOk when he may approve.
    virtual void btnOkClick() = 0;

    // CardNumberTarget
    QString heldCardNo() const override;
    void holdCardNo(const QString &cardNo) override;
    void showCardOwner(const QString &cardNo) override;
    void lockCardEntry() override;

    QLineEdit *edtPassWord = nullptr;
    QLabel *lblPassWord = nullptr;
    QLabel *lblClerkCaption = nullptr; // "授权经理:" / "赠送经理:"
    QLabel *lblClerkName = nullptr;
    QList<QPushButton *> digitButtons; // "1" to "9", then "0"
    QPushButton *btnClear = nullptr;   // "清除"
    QPushButton *btnOk = nullptr;      // "&O.确定"
    QPushButton *btnCancel = nullptr;  // "&C.取消"

    static constexpr int kPasswordLength = 12;

protected:
    // `className` is the class name the card dispatch looks the dialog up by.
    ManagerAuthorisationDialog(const QString &className, const QString &caption, const QString &passwordPrompt,
                               const QString &managerCaption, QWidget *parent);

    // The row the buttons are laid out in, for a dialog's own extra buttons.
    QHBoxLayout *buttonRow() const { return m_buttonRow; }

    // The statement ShowCardHolder runs: the personnel file whose DA_CardID is the card.
    virtual QString cardHolderSql(const QString &cardNo) const;

    // The trimmed text of the password box: a password or a card number.
    QString enteredText() const;
    void showManagerName(const QString &name);
    void hideManagerName();
    // True once the name label shows a manager picked from the staff list; a card holder does
    // not replace him.
    bool m_managerPicked = false;

    // The dialog's query, on the shared connection.
    db::Dataset *qryTemp = nullptr;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_className;
    QHBoxLayout *m_buttonRow = nullptr;
    std::unique_ptr<FormVariableScope> m_formVariable;
};
