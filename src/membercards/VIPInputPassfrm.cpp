#include "membercards/VIPInputPassfrm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmVIPInputPass::TfrmVIPInputPass(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmVIPInputPass"));
    setWindowTitle(QStringLiteral("输入会员密码"));

    edtPassWord = new QLineEdit(this);
    edtPassWord->setObjectName(QStringLiteral("edtPassWord"));
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtPassWord->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    btnOk = new QPushButton(QStringLiteral("&O.确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&C.取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *button : {btnOk, btnCancel})
        button->setAutoDefault(false);

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("会员密码:"), this));
    entry->addWidget(edtPassWord, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    resize(320, 120);

    edtPassWord->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmVIPInputPass::reject);
}

bool TfrmVIPInputPass::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtPassWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOk->click();
            return true;
        }
    }
    return TouchDialog::eventFilter(watched, event);
}
