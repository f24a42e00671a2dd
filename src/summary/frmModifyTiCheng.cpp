#include "summary/frmModifyTiCheng.h"

#include "bills/BillTablePair.h"
#include "controls/DialogLayout.h"
#include "controls/NumericEdit.h"
#include "core/MessageBox.h"
#include "core/NumberUtils.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Command.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *shownValue(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TfrmModifyTiCheng::TfrmModifyTiCheng(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmModifyTiCheng"));
    setWindowTitle(QStringLiteral("修改提成业绩"));

    edtRoomNo = shownValue("edtRoomNo", this);
    edtReserveClerk = shownValue("edtReserveClerk", this);
    edtRewardClerk = shownValue("edtRewardClerk", this);
    edtTiChengJinE = new TNumericEdit(this);
    edtTiChengJinE->setObjectName(QStringLiteral("edtTiChengJinE"));
    edtTiChengJinE->setDecimalDigits(0);
    edtTiChengJinE->setAllowEmpty(true);
    btnOk = dialogButton(QStringLiteral("&O.确定"), "btnOk", this);
    btnCancel = dialogButton(QStringLiteral("&C.取消"), "btnCancel", this);

    auto *bill = new QFormLayout;
    bill->addRow(QStringLiteral("房台号:"), edtRoomNo);
    bill->addRow(QStringLiteral("订房经理:"), edtReserveClerk);
    bill->addRow(QStringLiteral("返房人:"), edtRewardClerk);
    auto *group = new QGroupBox(QStringLiteral("修改提成"), this);
    auto *amount = new QFormLayout(group);
    amount->addRow(QStringLiteral("提成业绩:"), edtTiChengJinE);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bill);
    layout->addWidget(group);
    layout->addLayout(buttonRow({btnOk, btnCancel}));

    connect(btnOk, &QPushButton::clicked, this, &TfrmModifyTiCheng::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmModifyTiCheng::reject);
}

void TfrmModifyTiCheng::LoadRow(const QString &masterId, bool isHistory, const QString &roomNo, const QString &reserveClerk,
                                const QString &rewardClerk, double amount)
{
    m_masterId = masterId;
    m_isHistory = isHistory;
    edtRoomNo->setText(roomNo);
    edtReserveClerk->setText(reserveClerk);
    edtRewardClerk->setText(rewardClerk);
    edtTiChengJinE->setValue(RoundHalfUp(amount));
}

void TfrmModifyTiCheng::btnOkClick()
{
    // The amount reaches the statement as a whole number, never as the box's text.
    if (edtTiChengJinE->text().trimmed().isEmpty()) {
        ShowMsg(QStringLiteral("请输入提成业绩!"), MB_ICONINFORMATION);
        edtTiChengJinE->setFocus();
        return;
    }
    const int amount = RoundHalfUp(edtTiChengJinE->value());
    const QString table = BillTablePair(m_isHistory).master;
    db::Command &command = Sysset->acCmd;
    command.clearParameters();
    command.setCommandText(QStringLiteral(" Update %1 Set MT_TiChengJinE=").arg(table) + QString::number(amount)
                           + QStringLiteral(" Where MT_ID=") + db::sqlQuote(m_masterId));
    try {
        if (command.execute() == 0) {
            ShowMsg(QStringLiteral("该帐单已不存在!"), MB_ICONWARNING);
            return;
        }
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return;
    }
    done(mrOk);
}
