#include "main/frmChangePass.h"

#include "core/BusyCursor.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"
#include "core/TextScrambler.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kPasswordLength = 12;

QLineEdit *passwordEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(kPasswordLength);
    return edit;
}

} // namespace

TfrmChangePass::TfrmChangePass(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangePass"));
    setWindowTitle(QStringLiteral("更改密码"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    edtOldPassWord = passwordEdit("edtOldPassWord", this);
    edtNewPassWord = passwordEdit("edtNewPassWord", this);
    edtRetryNewPassWord = passwordEdit("edtRetryNewPassWord", this);
    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("原密码:"), this), edtOldPassWord);
    form->addRow(new QLabel(QStringLiteral("新密码:"), this), edtNewPassWord);
    form->addRow(new QLabel(QStringLiteral("新密码确认:"), this), edtRetryNewPassWord);

    btnChange = new QPushButton(QStringLiteral("&L.登录"), this);
    btnChange->setObjectName(QStringLiteral("btnChange"));
    btnCancel = new QPushButton(QStringLiteral("&C.取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *button : {btnChange, btnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnChange);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit *edit : {edtOldPassWord, edtNewPassWord, edtRetryNewPassWord})
        edit->installEventFilter(this);
    connect(btnChange, &QPushButton::clicked, this, &TfrmChangePass::btnChangeClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmChangePass::reject);
}

void TfrmChangePass::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QWidget *owner = parentWidget()) {
        const QRect area = owner->isVisible() ? owner->frameGeometry() : owner->screen()->availableGeometry();
        move(area.center() - rect().center());
    }
}

bool TfrmChangePass::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == edtOldPassWord)
                edtNewPassWord->setFocus();
            else if (watched == edtNewPassWord)
                edtRetryNewPassWord->setFocus();
            else if (watched == edtRetryNewPassWord)
                btnChangeClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmChangePass::btnChangeClick()
{
    try {
        changePassword();
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}

void TfrmChangePass::changePassword()
{
    if (edtNewPassWord->text() != edtRetryNewPassWord->text()) {
        ShowMsg(QStringLiteral("两次输入的新密码不对,请重新输入!"), MB_OK);
        edtNewPassWord->setFocus();
        return;
    }

    const QString operatorNo = Sysset->OperatorNo;
    int changed = 0;
    {
        BusyCursor busy;
        db::Dataset query(&Sysset->acOkSys);
        query.open(QStringLiteral("Select QO_PassWord,QO_ClerkName from QueryOperater Where QO_ClerkNo=")
                   + db::sqlQuote(operatorNo));
        QString stored;
        if (!query.isEmpty()) {
            const QString scrambled = query.fieldByName(QStringLiteral("QO_PassWord")).asString().trimmed();
            if (!scrambled.isEmpty())
                stored = UnscrambleText(scrambled);
        }
        if (edtOldPassWord->text() != stored) {
            SetBusyCursor(false);
            ShowMsg(QStringLiteral("输入的原密码不对!"), MB_OK);
            edtOldPassWord->setFocus();
            return;
        }
        const QString newPassword = edtNewPassWord->text();
        if (!newPassword.trimmed().isEmpty())
            changed = Sysset->acOkSys.execute(QStringLiteral("Update QueryOperater Set QO_Password=")
                                              + db::sqlQuote(ScrambleText(newPassword))
                                              + QStringLiteral(" Where QO_ClerkNo=") + db::sqlQuote(operatorNo));
        else
            changed = Sysset->acOkSys.execute(QStringLiteral("Update QueryOperater Set QO_Password=Null Where QO_ClerkNo=")
                                              + db::sqlQuote(operatorNo));
    }
    if (changed > 0) {
        ShowMsg(QStringLiteral("更改密码成功!"), MB_OK);
        accept();
    } else {
        ShowMsg(QStringLiteral("更改密码失败,没有找到当前操作员!"), MB_OK);
    }
}
