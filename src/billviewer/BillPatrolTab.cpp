#include "billviewer/BillPatrolTab.h"

#include "billviewer/BillTabSupport.h"
#include "controls/ResultGrid.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QVBoxLayout>

using controls::GridColumn;

BillPatrolTab::BillPatrolTab(QWidget *parent)
    : BillViewerTab(parent)
{
    qryPatrols = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdPatrols = new controls::ResultGrid(this);
    grdPatrols->setObjectName(QStringLiteral("grdPatrols"));
    grdPatrols->setColumns({
        GridColumn(QStringLiteral("FXF_XunFangJingLi"), QStringLiteral("巡房经理")).withWidth(120),
        GridColumn(QStringLiteral("FXF_BeginDateTime"), QStringLiteral("开始时间"), QStringLiteral("hh:mm")),
        GridColumn(QStringLiteral("FXF_EndDateTime"), QStringLiteral("结束时间"), QStringLiteral("hh:mm")),
        GridColumn(QStringLiteral("FXF_DengJiRen"), QStringLiteral("登记人")).withWidth(120),
    });
    grdPatrols->setDataset(qryPatrols);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdPatrols);
}

QString BillPatrolTab::caption() const
{
    return QStringLiteral("巡房记录");
}

void BillPatrolTab::loadBill(const BillViewContext &bill)
{
    if (!bill.found) {
        qryPatrols->close();
        return;
    }
    qryPatrols->setSql(QStringLiteral("Select * from FK_XunFang Where FXF_MasterID=") + db::sqlQuote(bill.masterId));
    OpenQueryShowingError(*qryPatrols);
}
