#include "gifts/frmSelectAddInfo.h"

#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmSelectAddInfo::TfrmSelectAddInfo(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectAddInfo"));
    setWindowTitle(QStringLiteral("出品要求"));

    qryAddInfo = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    qryAddInfo->setSql(QStringLiteral("Select * from FoodAddsInfo"));
    grdAddInfo = new controls::ResultGrid(this);
    grdAddInfo->setObjectName(QStringLiteral("grdAddInfo"));
    grdAddInfo->setColumns({controls::GridColumn(QStringLiteral("FDA_Name"), QStringLiteral("出品要求")).withoutTitleSort()});
    grdAddInfo->setDataset(qryAddInfo);
    grdAddInfo->view()->horizontalHeader()->setStretchLastSection(true);
    grdAddInfo->view()->verticalHeader()->setDefaultSectionSize(44);
    emptyText = new controls::GridEmptyText(grdAddInfo, QStringLiteral("无出品要求选择"));

    btnSelect = new QPushButton(QStringLiteral("选择"), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnSelect, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(100, 48);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdAddInfo, 1);
    layout->addLayout(buttons);
    resize(360, 420);

    connect(grdAddInfo, &controls::ResultGrid::rowDoubleClicked, this, &TfrmSelectAddInfo::btnSelectClick);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectAddInfo::btnSelectClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectAddInfo::reject);
}

QString TfrmSelectAddInfo::addInfoSql(const QString &requestGroup)
{
    return QStringLiteral("Select * from FoodAddsInfo  Where len(FDA_No)=4 And Left(FDA_No,2)=") + db::sqlQuote(requestGroup);
}

void TfrmSelectAddInfo::LoadAddInfo(const QString &requestGroup)
{
    qryAddInfo->close();
    qryAddInfo->setSql(addInfoSql(requestGroup));
    OpenQuerySafe(*qryAddInfo);
}

QString TfrmSelectAddInfo::AddsName() const
{
    if (!qryAddInfo->isActive() || qryAddInfo->currentIndex() < 0)
        return {};
    return qryAddInfo->fieldByName(QStringLiteral("FDA_Name")).asString();
}

void TfrmSelectAddInfo::btnSelectClick()
{
    done(mrOk);
}
