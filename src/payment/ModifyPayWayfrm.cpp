#include "payment/ModifyPayWayfrm.h"

#include "authorisation/AuthorizeOperations.h"
#include "bills/BillCodes.h"
#include "bills/BillPerformance.h"
#include "payment/PayMoneyfrm.h"
#include "payment/PayWayReversal.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/DatasetModel.h"
#include "db/SqlQuote.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// The tick column is the only one the manager changes.
QList<db::DatasetColumn> payWayColumns()
{
    db::DatasetColumn checked(QStringLiteral("Checked"), QStringLiteral("需修改"));
    checked.checkBox = true;
    checked.editable = true;
    return {checked, db::DatasetColumn(QStringLiteral("F_PayName"), QStringLiteral("支付方式")),
            db::DatasetColumn(QStringLiteral("F_PayMoney"), QStringLiteral("支付金额"))};
}

} // namespace

TfrmModifyPayWay::TfrmModifyPayWay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmModifyPayWay"));
    setWindowTitle(QStringLiteral("更改支付方式"));
    resize(420, 320);

    cdsPayWay = new db::Dataset(nullptr, this);
    cdsPayWay->defineFields({
        {QStringLiteral("Checked"), db::FieldType::Integer, 0},
        {QStringLiteral("F_PayNo"), db::FieldType::String, 10},
        {QStringLiteral("F_PayName"), db::FieldType::String, 30},
        {QStringLiteral("F_PayMoney"), db::FieldType::Integer, 0},
        {QStringLiteral("F_ID"), db::FieldType::Integer, 0},
        {QStringLiteral("F_VIPID"), db::FieldType::String, 20},
        {QStringLiteral("F_FlowerFlag"), db::FieldType::Integer, 0},
    });
    cdsPayWay->createDataSet();

    grdPayWay = new controls::ResultGrid(this);
    grdPayWay->setDataset(cdsPayWay);
    grdPayWay->model()->setColumns(payWayColumns());
    emptyText = new controls::GridEmptyText(grdPayWay, QStringLiteral("无发票记录"));

    btnChange = new QPushButton(QStringLiteral("&O.确定"), this);
    btnCancel = new QPushButton(QStringLiteral("&C.取消"), this);
    for (QPushButton *button : {btnChange, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(36);
    }
    connect(btnChange, &QPushButton::clicked, this, &TfrmModifyPayWay::btnChangeClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnChange);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdPayWay, 1);
    layout->addLayout(buttons);
}

void TfrmModifyPayWay::LoadPayGroup()
{
    const QString groupColumn = GroupKind == 0 ? QStringLiteral("F_ImmediaPayID") : QStringLiteral("F_SettleID");
    db::Dataset lines(&Sysset->acOkSys);
    lines.open(QStringLiteral("Select * from His_Folio Where (MT_ID=") + db::sqlQuote(MasterID) + QStringLiteral(") And (")
               + groupColumn + u'=' + QString::number(PayGroupID) + QStringLiteral(") And (F_Flag=")
               + db::sqlQuote(QString(LineKind::Payment)) + QStringLiteral(") And (F_Price>0) And (F_ReturnedQuantity=0)"));
    cdsPayWay->emptyDataSet();
    for (lines.first(); !lines.eof(); lines.next()) {
        cdsPayWay->append();
        cdsPayWay->fieldByName(QStringLiteral("Checked")).setValue(1);
        cdsPayWay->fieldByName(QStringLiteral("F_PayNo")).setValue(lines.fieldByName(QStringLiteral("FD_No")).asString());
        cdsPayWay->fieldByName(QStringLiteral("F_PayName")).setValue(lines.fieldByName(QStringLiteral("F_FoodName")).asString());
        cdsPayWay->fieldByName(QStringLiteral("F_PayMoney")).setValue(lines.fieldByName(QStringLiteral("F_Price")).asInteger());
        cdsPayWay->fieldByName(QStringLiteral("F_ID")).setValue(lines.fieldByName(QStringLiteral("F_ID")).value());
        cdsPayWay->fieldByName(QStringLiteral("F_VIPID")).setValue(lines.fieldByName(QStringLiteral("F_VIPID")).asString());
        cdsPayWay->fieldByName(QStringLiteral("F_FlowerFlag")).setValue(lines.fieldByName(QStringLiteral("F_FlowerFlag")).asInteger());
        cdsPayWay->post();
    }
    cdsPayWay->first();
}

QVariantList TfrmModifyPayWay::tickedValues(const QString &fieldName) const
{
    const int checked = cdsPayWay->fieldByName(QStringLiteral("Checked")).index();
    const int field = cdsPayWay->fieldByName(fieldName).index();
    QVariantList values;
    for (int row = 0; row < cdsPayWay->recordCount(); ++row) {
        if (cdsPayWay->valueAt(row, checked).toInt() == 1)
            values.append(cdsPayWay->valueAt(row, field));
    }
    return values;
}

int TfrmModifyPayWay::CheckedTotal() const
{
    int total = 0;
    for (const QVariant &money : tickedValues(QStringLiteral("F_PayMoney")))
        total += money.toInt();
    return total;
}

bool TfrmModifyPayWay::MixesFlowerPayments() const
{
    QSet<int> flags;
    for (const QVariant &flag : tickedValues(QStringLiteral("F_FlowerFlag")))
        flags.insert(flag.toInt());
    return flags.size() > 1;
}

QList<qint64> TfrmModifyPayWay::CheckedLineIds() const
{
    QList<qint64> ids;
    for (const QVariant &id : tickedValues(QStringLiteral("F_ID")))
        ids.append(id.toLongLong());
    return ids;
}

bool TfrmModifyPayWay::authorise()
{
    const int mode = Sysset->PayWayChangeAuthMode;
    if (mode <= 0)
        return true;
    TfrmSelectAuthorizeClerk dialog(this);
    dialog.prepare(authorize_type::PayWayChange, MasterID, RoomNo,
                   QStringLiteral("修改支付方式,房台:") + RoomNo + QStringLiteral("主单:") + MasterID, Sysset->AuthorizesByCard());
    // Mode 1 wants the manager's own password or card; mode 2 also lets him be picked.
    if (mode == 1)
        dialog.btnSelect->setEnabled(false);
    else if (mode == 2)
        dialog.btnSelect->setEnabled(true);
    return RunModal(&dialog) == mrOk;
}

void TfrmModifyPayWay::btnChangeClick()
{
    if (MixesFlowerPayments()) {
        ShowMsg(PayWayReversal::mixedFlowerMessage());
        return;
    }
    if (!authorise())
        return;

    PayWayChangeInput input;
    input.masterId = MasterID;
    input.roomNo = RoomNo;
    input.groupKind = GroupKind;
    input.groupId = PayGroupID;
    input.lineIds = CheckedLineIds();
    input.operatorNo = Sysset->OperatorNo;
    input.operatorName = Sysset->OperatorName;
    input.shiftNo = Sysset->ShiftNo;
    input.cashPcNo = Sysset->CashPcNo;
    input.businessDate = Sysset->GetBusinessDate();
    PayWayReversal reversal(input, CurrentVipServices(), [](db::Connection &connection, const QString &masterId) {
        RecalcBillPerformance(connection, masterId, true);
    });

    TfrmPayMoney payment(this);
    payment.MasterID = MasterID;
    payment.RoomNo = RoomNo;
    payment.GroupKind = GroupKind;
    if (GroupKind == 0)
        payment.ImmediaPayID = PayGroupID;
    else
        payment.SettleID = PayGroupID;
    payment.BillOrderNo = BillOrderNo;
    payment.VipID1.clear();
    payment.VipID2.clear();
    payment.PayableMoney = CheckedTotal();
    payment.setChangeSteps(&reversal);
    payment.InitPayment();
    if (RunModal(&payment) != mrOk) {
        // A save that another station's change refused leaves a list that no longer holds.
        if (reversal.wasRefused())
            LoadPayGroup();
        return;
    }
    accept();
}
