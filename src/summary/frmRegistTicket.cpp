#include "summary/frmRegistTicket.h"

#include "controls/DialogLayout.h"
#include "summary/InvoiceRegister.h"
#include "controls/NumericEdit.h"
#include "core/MessageBox.h"
#include "core/NumberUtils.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/DbError.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TNumericEdit *wholeNumberEdit(const char *name, QWidget *parent)
{
    auto *edit = new TNumericEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDecimalDigits(0);
    edit->setAllowEmpty(true);
    return edit;
}

int wholeValue(const TNumericEdit *edit)
{
    return int(RoundHalfUp(edit->value()));
}

} // namespace

TfrmRegistTicket::TfrmRegistTicket(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmRegistTicket"));
    setWindowTitle(QStringLiteral("发票登记"));

    edtKaiFaPiaoJinE = wholeNumberEdit("edtKaiFaPiaoJinE", this);
    edtFaPiaoShuiFei = wholeNumberEdit("edtFaPiaoShuiFei", this);
    edtTicketNo = new QLineEdit(this);
    edtTicketNo->setObjectName(QStringLiteral("edtTicketNo"));
    btnOk = dialogButton(QStringLiteral("&O.确定"), "btnOk", this);
    btnCancel = dialogButton(QStringLiteral("&C.取消"), "btnCancel", this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("开发票金额:"), edtKaiFaPiaoJinE);
    form->addRow(QStringLiteral("开发票税费:"), edtFaPiaoShuiFei);
    form->addRow(QStringLiteral("发票号:"), edtTicketNo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btnOk, btnCancel}));

    edtFaPiaoShuiFei->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TfrmRegistTicket::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmRegistTicket::reject);
}

bool TfrmRegistTicket::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtFaPiaoShuiFei && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edtTicketNo->setFocus();
            return true;
        }
    }
    return TouchDialog::eventFilter(watched, event);
}

void TfrmRegistTicket::btnOkClick()
{
    const int amount = wholeValue(edtKaiFaPiaoJinE);
    if (amount <= 0) {
        ShowMsg(QStringLiteral("发票金额应该大于0!"), MB_ICONINFORMATION);
        edtKaiFaPiaoJinE->setFocus();
        return;
    }
    const int tax = wholeValue(edtFaPiaoShuiFei);
    // A negative tax would lower the bill's invoice tax total; it is no charge to the guest.
    if (tax < 0) {
        ShowMsg(QStringLiteral("开发票税费不能小于0!"), MB_ICONINFORMATION);
        edtFaPiaoShuiFei->setFocus();
        return;
    }
    if (tax > 0
        && ShowMsg(QStringLiteral("增开发票部分税费需向客人收取:") + edtFaPiaoShuiFei->text().trimmed() + QStringLiteral("元税费,是否确认?"),
                   MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;

    NewInvoice invoice;
    invoice.billId = MasterID;
    invoice.amount = amount;
    invoice.number = edtTicketNo->text();
    invoice.tax = tax;
    invoice.inputClerk = Sysset->OperatorName;
    try {
        InvoiceRegister(*Sysset).registerInvoice(invoice);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return;
    }
    done(mrOk);
}
