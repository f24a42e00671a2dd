#pragma once

#include "controls/TouchDialog.h"

class QLineEdit;
class QPushButton;

// "输入会员密码": the member types the card's password before a card payment is booked. The
// caller sets the caption, shows it and on mrOk reads edtPassWord. Enter in the box confirms.
class TfrmVIPInputPass : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmVIPInputPass(QWidget *parent = nullptr);

    QLineEdit *edtPassWord = nullptr; // "会员密码:", shown as "*"
    QPushButton *btnOk = nullptr;     // "&O.确定"
    QPushButton *btnCancel = nullptr; // "&C.取消"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
