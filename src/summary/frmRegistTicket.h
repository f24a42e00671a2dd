#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;
class TNumericEdit;

// "发票登记": registers one invoice for a bill. The caller sets MasterID before showing it; the
// window answers mrOk when it registered the invoice (with the bill's invoice totals).
class TfrmRegistTicket : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmRegistTicket(QWidget *parent = nullptr);

    // "&O.确定": checks the amount, asks about a tax charged to the guest, registers the
    // invoice and closes with mrOk; a refused amount, a "no" or a database error keeps the
    // window open with nothing saved.
    void btnOkClick();

    QString MasterID;

    TNumericEdit *edtKaiFaPiaoJinE = nullptr; // "开发票金额:"
    QLineEdit *edtTicketNo = nullptr;         // "发票号:"
    TNumericEdit *edtFaPiaoShuiFei = nullptr; // "开发票税费:"
    QPushButton *btnOk = nullptr;             // "&O.确定"
    QPushButton *btnCancel = nullptr;         // "&C.取消"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
