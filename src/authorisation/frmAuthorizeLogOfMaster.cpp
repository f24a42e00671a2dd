#include "authorisation/frmAuthorizeLogOfMaster.h"

#include "controls/DialogLayout.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmAuthorizeLogOfMaster::TfrmAuthorizeLogOfMaster(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmAuthorizeLogOfMaster"));
    setWindowTitle(QStringLiteral("经理授权查询"));

    qryAuthorizeLog = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdAuthorizeLog = new controls::ResultGrid(this);
    grdAuthorizeLog->setObjectName(QStringLiteral("grdAuthorizeLog"));
    grdAuthorizeLog->setColumns({
        controls::GridColumn(QStringLiteral("AL_DateTime"), QStringLiteral("时间"), QStringLiteral("yyyy-MM-dd hh:mm:ss")).withWidth(140),
        controls::GridColumn(QStringLiteral("AL_OperateType"), QStringLiteral("授权类别")).withWidth(110),
        controls::GridColumn(QStringLiteral("AL_OperaterClerkName"), QStringLiteral("操作员")).withWidth(80),
        controls::GridColumn(QStringLiteral("AL_AuthorizeClerkName"), QStringLiteral("授权经理")).withWidth(80),
        controls::GridColumn(QStringLiteral("AL_PcName"), QStringLiteral("授权电脑")).withWidth(90),
        controls::GridColumn(QStringLiteral("AL_Description"), QStringLiteral("授权描述")).withWidth(260),
    });
    grdAuthorizeLog->setDataset(qryAuthorizeLog);
    grdAuthorizeLog->view()->horizontalHeader()->setStretchLastSection(true);
    emptyText = new controls::GridEmptyText(grdAuthorizeLog, QStringLiteral("授权记录"));

    btnClose = dialogButton(QStringLiteral("&X.返回"), "btnClose", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdAuthorizeLog, 1);
    layout->addLayout(buttonRow({btnClose}));
    resize(820, 360);

    connect(btnClose, &QPushButton::clicked, this, &TfrmAuthorizeLogOfMaster::reject);
}

void TfrmAuthorizeLogOfMaster::LoadBillAuthorizeLog(const QString &MasterID)
{
    qryAuthorizeLog->close();
    qryAuthorizeLog->setSql(QStringLiteral("Select * from AuthorizeLog Where AL_MasterID=") + db::sqlQuote(MasterID)
                            + QStringLiteral(" Order By AL_DateTime,AL_ID"));
    OpenQuerySafe(*qryAuthorizeLog);
}
