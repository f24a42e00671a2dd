#include "pickers/frmSelectBuMen.h"

#include "pickers/DepartmentTree.h"
#include "core/MessageBox.h"
#include "core/TSysset.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDeepestBuMenLevel = 4;

} // namespace

TfrmSelectBuMen::TfrmSelectBuMen(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmSelectBuMen"));
    setWindowTitle(QStringLiteral("部门选择"));

    tvBuMen = new DepartmentTree(this);
    btnSelect = new QPushButton(QStringLiteral("选择(&S)"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnReturn = new QPushButton(QStringLiteral("返回(&C)"), this);
    btnReturn->setObjectName(QStringLiteral("btnReturn"));
    for (QPushButton *button : {btnSelect, btnReturn})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnReturn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvBuMen, 1);
    layout->addLayout(buttons);
    resize(360, 480);

    tvBuMen->load(Sysset ? &Sysset->acOkSys : nullptr, kDeepestBuMenLevel,
                  [](const TMyRec &record) { return record.BM_No + QStringLiteral("|") + record.BM_Name; });

    connect(tvBuMen, &QTreeWidget::itemDoubleClicked, this, &TfrmSelectBuMen::btnSelectClick);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectBuMen::btnSelectClick);
    connect(btnReturn, &QPushButton::clicked, this, &TfrmSelectBuMen::reject);
}

void TfrmSelectBuMen::btnSelectClick()
{
    if (!selectedDepartment()) {
        ShowMsg(QStringLiteral("请选择部门或分组!"));
        return;
    }
    done(mrOk);
}

const TMyRec *TfrmSelectBuMen::selectedDepartment() const
{
    return tvBuMen->selectedRecord();
}
