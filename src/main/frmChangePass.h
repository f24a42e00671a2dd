#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "更改密码": the logged-in operator changes their own password. The new password is stored in
// the scrambled form; an empty one is stored as NULL. It takes effect at the next login.
class TfrmChangePass : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmChangePass(QWidget *parent = nullptr);

    QLineEdit *edtOldPassWord = nullptr; // "原密码:"
    QLineEdit *edtNewPassWord = nullptr; // "新密码:"
    QLineEdit *edtRetryNewPassWord = nullptr; // "新密码确认:"
    QPushButton *btnChange = nullptr;
    QPushButton *btnCancel = nullptr;

    // Checks the typed passwords against the stored one and stores the new one. A database
    // error ends the action with its message.
    void btnChangeClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void changePassword();
};
