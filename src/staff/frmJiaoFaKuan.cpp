#include "staff/frmJiaoFaKuan.h"

#include "controls/DialogLayout.h"
#include "core/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmJiaoFaKuan::TfrmJiaoFaKuan(QWidget *parent)
    : TouchDialog(parent, true)
{
    setWindowTitle(QStringLiteral("交罚款"));
    edtDanJuHao = new QLineEdit(this);
    edtDanJuHao->setObjectName(QStringLiteral("edtDanJuHao"));
    edtDanJuHao->setMaxLength(20);
    btnOk = dialogButton(QStringLiteral("&O确认"), "btnOk", this);
    btnCancel = dialogButton(QStringLiteral("&C取消"), "btnCancel", this);
    connect(btnOk, &QPushButton::clicked, this, &TfrmJiaoFaKuan::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmJiaoFaKuan::reject);
    connect(edtDanJuHao, &QLineEdit::returnPressed, this, &TfrmJiaoFaKuan::btnOkClick);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("罚款单号:"), edtDanJuHao);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btnOk, btnCancel}));
    resize(300, 110);
}

QString TfrmJiaoFaKuan::voucherNo() const
{
    return edtDanJuHao->text();
}

void TfrmJiaoFaKuan::btnOkClick()
{
    if (voucherNo().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("请输入罚款单号!"));
        edtDanJuHao->setFocus();
        return;
    }
    done(mrOk);
}
