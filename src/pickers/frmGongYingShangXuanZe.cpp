#include "pickers/frmGongYingShangXuanZe.h"

#include "pickers/GoodsListFilters.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGongYingShangXuanZe::TfrmGongYingShangXuanZe(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmGongYingShangXuanZe"));
    setWindowTitle(QStringLiteral("选择供货商"));

    edtWaveName = new QLineEdit(this);
    edtWaveName->setObjectName(QStringLiteral("edtWaveName"));
    edtInputCode = new QLineEdit(this);
    edtInputCode->setObjectName(QStringLiteral("edtInputCode"));
    edtTelNo = new QLineEdit(this);
    edtTelNo->setObjectName(QStringLiteral("edtTelNo"));
    btnQuery = new QPushButton(QStringLiteral("&Q.查找"), this);
    btnQuery->setObjectName(QStringLiteral("btnQuery"));
    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("供货商名称:"), this));
    search->addWidget(edtWaveName, 2);
    search->addWidget(new QLabel(QStringLiteral("助记码:"), this));
    search->addWidget(edtInputCode, 1);
    search->addWidget(new QLabel(QStringLiteral("联系人:"), this));
    search->addWidget(edtTelNo, 1);
    search->addWidget(btnQuery);

    qryGongYingShang = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdGongYingShang = new controls::ResultGrid(this);
    grdGongYingShang->setObjectName(QStringLiteral("grdGongYingShang"));
    grdGongYingShang->setColumns({
        controls::GridColumn(QStringLiteral("GYS_Name"), QStringLiteral("供货商名称")).withWidth(180),
        controls::GridColumn(QStringLiteral("GYS_ZhuJiMa"), QStringLiteral("助记码")).withWidth(80),
        controls::GridColumn(QStringLiteral("GYS_LianXiRen"), QStringLiteral("联系人")).withWidth(80),
        controls::GridColumn(QStringLiteral("GYS_LianXiRenShouJi"), QStringLiteral("联系人手机号")).withWidth(110),
        controls::GridColumn(QStringLiteral("GYS_LianXiDianHua"), QStringLiteral("联系电话")).withWidth(110),
    });
    grdGongYingShang->setDataset(qryGongYingShang);
    m_emptyText = new controls::GridEmptyText(grdGongYingShang, QStringLiteral("无数据"));

    btnOk = new QPushButton(QStringLiteral("选择(&S)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("返回(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnOk, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(90, 32);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(grdGongYingShang, 1);
    layout->addLayout(buttons);
    resize(720, 460);

    connect(btnQuery, &QPushButton::clicked, this, &TfrmGongYingShangXuanZe::btnQueryClick);
    connect(grdGongYingShang, &controls::ResultGrid::rowDoubleClicked, this, [this] { done(mrOk); });
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, &TfrmGongYingShangXuanZe::reject);

    qryGongYingShang->setSql(QStringLiteral("Select * from CK_GongYingShang"));
    OpenQuerySafe(*qryGongYingShang);
}

void TfrmGongYingShangXuanZe::btnQueryClick()
{
    QList<db::Dataset::FilterPredicate> conditions;
    const QList<QPair<QLineEdit *, QString>> boxes = {{edtWaveName, QStringLiteral("GYS_Name")},
                                                      {edtInputCode, QStringLiteral("GYS_ZhuJiMa")},
                                                      {edtTelNo, QStringLiteral("GYS_LianXiRenShouJi")}};
    for (const auto &[box, field] : boxes) {
        if (!box->text().isEmpty())
            conditions << pickers::fieldBeginsWith(field, box->text());
    }
    if (conditions.isEmpty())
        qryGongYingShang->clearFilter();
    else
        qryGongYingShang->setFilter(pickers::allOf(conditions));
}

bool TfrmGongYingShangXuanZe::hasRows() const
{
    return qryGongYingShang->isActive() && qryGongYingShang->recordCount() > 0;
}

QString TfrmGongYingShangXuanZe::SupplierId() const
{
    if (!hasRows() || qryGongYingShang->currentIndex() < 0)
        return {};
    return qryGongYingShang->fieldByName(QStringLiteral("GYS_ID")).asString();
}
