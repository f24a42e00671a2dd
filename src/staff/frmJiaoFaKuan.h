#pragma once

#include "controls/TouchDialog.h"

class QLineEdit;
class QPushButton;

// "交罚款": asks the number of the voucher with which a fine is paid. "&O确认" closes with
// mrOk once a number is typed (an empty box is named in a message and the dialog stays);
// "&C取消" closes with mrCancel.
class TfrmJiaoFaKuan : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmJiaoFaKuan(QWidget *parent = nullptr);

    // The voucher number as typed (up to 20 characters, the width of JF_JiaoKuanDanJuHao).
    QString voucherNo() const;
    void btnOkClick();

    QLineEdit *edtDanJuHao = nullptr; // "罚款单号:"
    QPushButton *btnOk = nullptr;     // "&O确认"
    QPushButton *btnCancel = nullptr; // "&C取消"
};
