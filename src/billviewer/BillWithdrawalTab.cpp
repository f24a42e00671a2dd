#include "billviewer/BillWithdrawalTab.h"

#include "billviewer/BillTabSupport.h"
#include "controls/ResultGrid.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/FieldValue.h"
#include "db/SqlQuote.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

using controls::GridColumn;

BillWithdrawalTab::BillWithdrawalTab(QWidget *parent)
    : BillViewerTab(parent)
{
    db::Connection *connection = Sysset ? &Sysset->acOkSys : nullptr;
    qryWithdrawals = new db::Dataset(connection, this);
    qryGroupDetail = new db::Dataset(connection, this);

    grdWithdrawals = new controls::ResultGrid(this);
    grdWithdrawals->setObjectName(QStringLiteral("grdWithdrawals"));
    grdWithdrawals->setColumns({
        GridColumn(QStringLiteral("YHTX_Money"), QStringLiteral("提现额"), QStringLiteral("0.00")),
        GridColumn(QStringLiteral("YHTX_ShouXuFei"), QStringLiteral("手续费"), QStringLiteral("0.00")),
        GridColumn(QStringLiteral("TotalMoney"), QStringLiteral("合计金额"), QStringLiteral("0.00")),
        GridColumn(QStringLiteral("YHTX_InputClerk"), QStringLiteral("录入人")),
        GridColumn(QStringLiteral("YHTX_RoomInput"), QStringLiteral("房台录入")),
        GridColumn(QStringLiteral("YHTX_CancelFlag"), QStringLiteral("已取消")),
        GridColumn(QStringLiteral("YHTX_CancelClerk"), QStringLiteral("取消人")),
        GridColumn(QStringLiteral("YHTX_CancelDateTime"), QStringLiteral("取消时间"), QStringLiteral("yyyy-MM-dd hh:mm")).withWidth(120),
        GridColumn(QStringLiteral("YHTX_SubmitFlag"), QStringLiteral("已提交")),
        GridColumn(QStringLiteral("YHTX_SubmitClerk"), QStringLiteral("提交人")),
        GridColumn(QStringLiteral("YHTX_SubmitDateTime"), QStringLiteral("提交时间"), QStringLiteral("yyyy-MM-dd hh:mm")).withWidth(120),
        GridColumn(QStringLiteral("PayName"), QStringLiteral("支付方式")),
        GridColumn(QStringLiteral("PayFlag"), QStringLiteral("结算标志")),
    });
    grdWithdrawals->setDataset(qryWithdrawals);

    grdGroupDetail = new controls::ResultGrid(this);
    grdGroupDetail->setObjectName(QStringLiteral("grdGroupDetail"));
    grdGroupDetail->setColumns({
        GridColumn(QStringLiteral("DA_YuanGongBianHao"), QStringLiteral("编号")),
        GridColumn(QStringLiteral("DA_YiMing"), QStringLiteral("艺名")),
        GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("姓名")),
        GridColumn(QStringLiteral("BM_Name"), QStringLiteral("组别")),
        GridColumn(QStringLiteral("GGTX_JinE"), QStringLiteral("金额"), QStringLiteral("0.00")),
        GridColumn(QStringLiteral("GGTX_RegistClerk"), QStringLiteral("登记人")),
        GridColumn(QStringLiteral("GGTX_RegistDateTime"), QStringLiteral("时间"), QStringLiteral("yyyy-MM-dd hh:mm")).withWidth(120),
    });
    grdGroupDetail->setDataset(qryGroupDetail);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(grdWithdrawals);
    splitter->addWidget(grdGroupDetail);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    m_withdrawalScroll = new AfterScroll(qryWithdrawals, [this] { withdrawalScrolled(); });
}

QString BillWithdrawalTab::caption() const
{
    return QStringLiteral("促销提现");
}

void BillWithdrawalTab::loadBill(const BillViewContext &bill)
{
    m_masterId = bill.masterId;
    qryWithdrawals->setSql(QStringLiteral(
                               "Select YHTX.*,YHTX.YHTX_Money + YHTX.YHTX_ShouXuFei TotalMoney,  "
                               "Case When YHTX_PayType=1 then N'银行卡'       When YHTX_PayType=2 then N'支付宝'"
                               "       When YHTX_PayType=3 then N'微信' end PayName, "
                               "Case When YHTX_PayFlag=0 then N'未支付'       When YHTX_PayFlag=1 then N'银行卡'"
                               "       When YHTX_PayFlag=2 then N'支付宝'       When YHTX_PayFlag=3 then N'微信' end PayFlag  "
                               "from YinHangTiXian YHTX  Where YHTX_MasterID=")
                           + db::sqlQuote(bill.masterId));
    m_withdrawalScroll->reopen([](db::Dataset &query) { return OpenQueryShowingError(query); });
}

void BillWithdrawalTab::withdrawalScrolled()
{
    qryGroupDetail->close();
    if (!HasCurrentRow(*qryWithdrawals))
        return;
    // The group is a number; a withdrawal without one has no group rows.
    const std::optional<double> group =
        db::FieldValue::numberOf(qryWithdrawals->fieldByName(QStringLiteral("YHTX_GroupID")).value());
    if (!group || !std::isfinite(*group))
        return;
    qryGroupDetail->setSql(QStringLiteral(
                               "Select GGTX_ID,BM.BM_Name,DA.DA_ID,DA.DA_YuanGongBianHao,DA.DA_XingMing,DA.DA_YiMing,"
                               "GGTXD.GGTX_JinE,GGTX_RegistClerk,GGTX_RegistDateTime  From RS_BuMen BM INNER JOIN RS_DangAn DA "
                               "ON BM.BM_No=DA.DA_BuMenBianHao  INNER JOIN GongGuanTiXianDetail GGTXD ON DA.Da_ID=GGTXD.GGTX_DangAnID "
                               " Where (GGTXD.GGTX_MasterID=")
                           + db::sqlQuote(m_masterId) + QStringLiteral(") And (GGTX_CancelFlag=0)  And (YHTX_GroupID=")
                           + QString::number(qint64(*group)) + QLatin1Char(')'));
    OpenQueryShowingError(*qryGroupDetail);
}
