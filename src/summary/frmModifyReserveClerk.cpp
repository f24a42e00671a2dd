#include "summary/frmModifyReserveClerk.h"

#include "authorisation/AuthorizeOperations.h"
#include "controls/DialogLayout.h"
#include "summary/ReserveClerkChange.h"
#include "pickers/StaffLookupBox.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "pickers/frmSelectClerk.h"
#include "pickers/frmSelectReserveClerk.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kSalesmanListSql = QStringLiteral(
    "Select DA.DA_ID,DA.DA_XingMingPinYin,DA.Da_XingMing,BM_Name  From RS_DangAn Da,Clerk C,RS_BuMen BM  Where "
    "(BM.BM_No=DA.DA_BuMenBianHao) And (DA.DA_ID=C.C_No) And (C.C_CanReserveRoom=1) And (Da.DA_RenShiZhuangTai=0) "
    "Order By DA.DA_XingMingPinYin");
const QString kLeaderListSql = QStringLiteral(
    "Select DA.DA_ID,DA.DA_XingMingPinYin,DA.Da_XingMing From RS_DangAn Da Where (DA.Da_YuanGongFenLei=3 Or "
    "DA.Da_YuanGongFenLei=4 Or DA_YuanGongFenLei=0) And (Da.DA_RenShiZhuangTai=0) Order By DA.DA_XingMingPinYin");
const QString kRewardListSql = QStringLiteral(
    "Select DA.DA_ID,DA.Da_YuanGongBianHao,DA.DA_XingMingPinYin,DA.Da_XingMing From RS_DangAn Da Where "
    "(DA.Da_YuanGongFenLei=1 Or DA.Da_YuanGongFenLei=2) And (Da.DA_RenShiZhuangTai=0) Order By DA.Da_YuanGongBianHao");
const QString kLeaderCondition = QStringLiteral(" And (Da_YuanGongFenLei=3 Or Da_YuanGongFenLei=4 Or DA_YuanGongFenLei=0) ");
const QString kRewardCondition = QStringLiteral(" And (Da_YuanGongFenLei=1 Or Da_YuanGongFenLei=2) ");

QString reserveStateText(bool reserved)
{
    return reserved ? QStringLiteral("有预订") : QStringLiteral("无预订");
}

StaffLookupBox *lookupBox(const char *name, const QString &sql, QWidget *parent)
{
    auto *box = new StaffLookupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->load(Sysset ? &Sysset->acOkSys : nullptr, sql);
    return box;
}

} // namespace

TfrmModifyReserveClerk::TfrmModifyReserveClerk(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmModifyReserveClerk"));
    setWindowTitle(QStringLiteral("修改订房人"));

    edtRoomNo = new QLineEdit(this);
    edtRoomNo->setObjectName(QStringLiteral("edtRoomNo"));
    edtRoomNo->setReadOnly(true);
    lblCheckInClerk = new QLabel(QStringLiteral("定位人:"), this);
    edtCheckInClerk = lookupBox("edtCheckInClerk", kSalesmanListSql, this);
    edtCheckInClerkGroup = new QLineEdit(this);
    edtCheckInClerkGroup->setObjectName(QStringLiteral("edtCheckInClerkGroup"));
    edtCheckInClerkGroup->setReadOnly(true);
    edtLeaderClerkName = lookupBox("edtLeaderClerkName", kLeaderListSql, this);
    edtRewardClerk = lookupBox("edtRewardClerk", kRewardListSql, this);
    rbReserve = new QRadioButton(QStringLiteral("有预订"), this);
    rbReserve->setObjectName(QStringLiteral("rbReserve"));
    rbNotReserve = new QRadioButton(QStringLiteral("散客"), this);
    rbNotReserve->setObjectName(QStringLiteral("rbNotReserve"));
    rbNotReserve->setChecked(true);
    btnOk = dialogButton(QStringLiteral("&O.确定"), "btnOk", this);
    btnCancel = dialogButton(QStringLiteral("&C.取消"), "btnCancel", this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("房台号:"), edtRoomNo);
    form->addRow(lblCheckInClerk, edtCheckInClerk);
    form->addRow(QStringLiteral("组/部门:"), edtCheckInClerkGroup);
    form->addRow(QStringLiteral("带房人:"), edtLeaderClerkName);
    form->addRow(QStringLiteral("返房人:"), edtRewardClerk);
    auto *reserve = new QHBoxLayout;
    reserve->addWidget(rbReserve);
    reserve->addWidget(rbNotReserve);
    reserve->addStretch(1);
    form->addRow(QString(), reserve);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btnOk, btnCancel}));
    resize(380, 300);

    connect(edtCheckInClerk, &StaffLookupBox::closedUp, this, &TfrmModifyReserveClerk::edtCheckInClerkCloseUp);
    connect(edtLeaderClerkName, &StaffLookupBox::closedUp, this, &TfrmModifyReserveClerk::edtLeaderClerkNameCloseUp);
    connect(edtRewardClerk, &StaffLookupBox::closedUp, this, &TfrmModifyReserveClerk::edtRewardClerkCloseUp);
    connect(edtCheckInClerk, &StaffLookupBox::left, this, &TfrmModifyReserveClerk::edtCheckInClerkExit);
    connect(edtLeaderClerkName, &StaffLookupBox::left, this, &TfrmModifyReserveClerk::edtLeaderClerkNameExit);
    connect(edtRewardClerk, &StaffLookupBox::left, this, &TfrmModifyReserveClerk::edtRewardClerkExit);
    connect(edtCheckInClerk, &StaffLookupBox::buttonClicked, this, &TfrmModifyReserveClerk::btnCheckInClerkClick);
    connect(edtLeaderClerkName, &StaffLookupBox::buttonClicked, this, &TfrmModifyReserveClerk::btnLeaderClerkClick);
    connect(edtRewardClerk, &StaffLookupBox::buttonClicked, this, &TfrmModifyReserveClerk::btnRewardClerkClick);
    // Enter runs from the salesman to the 带房人, to the 返房人, to "&O.确定".
    connect(edtCheckInClerk, &StaffLookupBox::entered, this, [this] { edtLeaderClerkName->setFocus(); });
    connect(edtLeaderClerkName, &StaffLookupBox::entered, this, [this] { edtRewardClerk->setFocus(); });
    connect(edtRewardClerk, &StaffLookupBox::entered, this, [this] { btnOk->setFocus(); });
    connect(btnOk, &QPushButton::clicked, this, &TfrmModifyReserveClerk::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmModifyReserveClerk::reject);
}

void TfrmModifyReserveClerk::LoadReserveInfo(const QString &MasterID)
{
    m_masterId = MasterID;
    db::Dataset bill(&Sysset->acOkSys);
    bill.setSql(QStringLiteral("Select R_No,MT_ReserveClerkNo,MT_ReserveClerk,MT_ReserveClerkGroup,MT_RewardClerkNo,MT_RewardClerk, "
                               "MT_GongGuanLeaderNo,MT_GongGuanLeaderName,MT_DaiFangFenLei,MT_ReserveFlag  From ")
                + (IsHistory ? QStringLiteral("His_Master") : QStringLiteral("Master")) + QStringLiteral(" Where MT_ID=")
                + db::sqlQuote(MasterID));
    if (!OpenQuerySafe(bill) || bill.isEmpty())
        return;
    const auto text = [&bill](const char *field) { return bill.fieldByName(QLatin1String(field)).asString(); };
    edtRoomNo->setText(text("R_No"));
    m_salesmanNo = text("MT_ReserveClerkNo").trimmed();
    m_salesmanName = text("MT_ReserveClerk");
    m_loadedSalesmanName = m_salesmanName;
    edtCheckInClerk->setText(m_salesmanName);
    edtCheckInClerkGroup->setText(text("MT_ReserveClerkGroup"));
    m_leaderNo = text("MT_GongGuanLeaderNo").trimmed();
    edtLeaderClerkName->setText(text("MT_GongGuanLeaderName"));
    m_loadedRewardNo = text("MT_RewardClerkNo").trimmed();
    m_rewardNo = m_loadedRewardNo;
    m_loadedRewardName = text("MT_RewardClerk");
    edtRewardClerk->setText(m_loadedRewardName);
    m_loadedReserved = bill.fieldByName(QStringLiteral("MT_ReserveFlag")).asInteger() == 1;
    (m_loadedReserved ? rbReserve : rbNotReserve)->setChecked(true);
    setSalesmanKnown(true);
}

void TfrmModifyReserveClerk::setSalesmanKnown(bool known)
{
    lblCheckInClerk->setStyleSheet(known ? QString() : QStringLiteral("color: red;"));
}

void TfrmModifyReserveClerk::edtCheckInClerkCloseUp(int row)
{
    m_salesmanNo.clear();
    m_salesmanName.clear();
    edtCheckInClerkGroup->clear();
    if (row < 0)
        row = edtCheckInClerk->rowOfName(edtCheckInClerk->text().trimmed());
    if (row < 0) {
        setSalesmanKnown(false);
        return;
    }
    m_salesmanNo = edtCheckInClerk->valueAt(row, QStringLiteral("DA_ID")).trimmed();
    m_salesmanName = edtCheckInClerk->valueAt(row, QStringLiteral("Da_XingMing"));
    edtCheckInClerk->setText(m_salesmanName);
    edtCheckInClerkGroup->setText(edtCheckInClerk->valueAt(row, QStringLiteral("BM_Name")));
    setSalesmanKnown(true);
}

void TfrmModifyReserveClerk::edtCheckInClerkExit()
{
    const QString shown = edtCheckInClerk->text().trimmed();
    if (shown.isEmpty()) {
        m_salesmanNo.clear();
        return;
    }
    if (shown != m_salesmanName && !m_salesmanName.isEmpty()) {
        m_salesmanNo.clear();
        edtCheckInClerkGroup->clear();
    }
}

void TfrmModifyReserveClerk::takeStaff(StaffLookupBox *box, int row, QString &keptNo)
{
    keptNo.clear();
    if (row < 0)
        row = box->rowOfName(box->text().trimmed());
    if (row < 0) {
        box->setText(QString());
        return;
    }
    keptNo = box->valueAt(row, QStringLiteral("DA_ID")).trimmed();
    box->setText(box->valueAt(row, QStringLiteral("Da_XingMing")));
}

void TfrmModifyReserveClerk::edtLeaderClerkNameCloseUp(int row)
{
    takeStaff(edtLeaderClerkName, row, m_leaderNo);
}

void TfrmModifyReserveClerk::edtRewardClerkCloseUp(int row)
{
    takeStaff(edtRewardClerk, row, m_rewardNo);
}

void TfrmModifyReserveClerk::edtLeaderClerkNameExit()
{
    if (edtLeaderClerkName->text().trimmed().isEmpty())
        m_leaderNo.clear();
}

void TfrmModifyReserveClerk::edtRewardClerkExit()
{
    if (edtRewardClerk->text().trimmed().isEmpty())
        m_rewardNo.clear();
}

void TfrmModifyReserveClerk::btnCheckInClerkClick()
{
    TfrmSelectReserveClerk picker(this);
    if (RunModal(&picker) == mrOk) {
        const auto field = [&picker](const char *name) {
            return picker.qryReserveClerk->fieldByName(QLatin1String(name)).asString().trimmed();
        };
        m_salesmanNo = field("C_No");
        m_salesmanName = field("C_Name");
        edtCheckInClerk->setText(m_salesmanName);
        edtCheckInClerkGroup->setText(field("CG_Name"));
        setSalesmanKnown(true);
    } else {
        m_salesmanNo.clear();
        m_salesmanName.clear();
        edtCheckInClerk->setText(QString());
        edtCheckInClerkGroup->clear();
    }
}

void TfrmModifyReserveClerk::pickStaff(StaffLookupBox *box, const QString &extraWhere, QString &keptNo)
{
    TfrmSelectClerk picker(this);
    picker.LoadClerkList(extraWhere);
    if (RunModal(&picker) == mrOk) {
        keptNo = picker.qryClerk->fieldByName(QStringLiteral("C_No")).asString().trimmed();
        box->setText(picker.qryClerk->fieldByName(QStringLiteral("C_Name")).asString());
    } else {
        keptNo.clear();
        box->setText(QString());
    }
}

void TfrmModifyReserveClerk::btnLeaderClerkClick()
{
    pickStaff(edtLeaderClerkName, kLeaderCondition, m_leaderNo);
}

void TfrmModifyReserveClerk::btnRewardClerkClick()
{
    pickStaff(edtRewardClerk, kRewardCondition, m_rewardNo);
}

bool TfrmModifyReserveClerk::authorised(const QString &description, bool selectEnabled, bool setSelect)
{
    TfrmSelectAuthorizeClerk authorisation(this);
    authorisation.prepare(authorize_type::ReserveClerkChange, m_masterId, edtRoomNo->text(), description,
                          Sysset->AuthorizesByCard());
    if (setSelect)
        authorisation.btnSelect->setEnabled(selectEnabled);
    return RunModal(&authorisation) == mrOk;
}

void TfrmModifyReserveClerk::btnOkClick()
{
    const int mode = Sysset->ReserveClerkChangeMode;
    const QString room = edtRoomNo->text();
    if ((edtCheckInClerk->text() != m_loadedSalesmanName || m_rewardNo != m_loadedRewardNo) && mode > 0) {
        ShowMsg(QStringLiteral("你已修改了订房人,需经理授权!"), MB_ICONINFORMATION);
        const QString description = QStringLiteral(" 房台:") + room + QStringLiteral(" 原订房:") + m_loadedSalesmanName
                                    + QStringLiteral("提成:") + m_loadedRewardName + QStringLiteral(" 新订房:")
                                    + edtCheckInClerk->text() + QStringLiteral("提成:") + edtRewardClerk->text();
        // Mode 2 lets the manager be picked from the staff list.
        if (!authorised(description, mode == 2, true))
            return;
    }
    const bool reserved = rbReserve->isChecked();
    if (reserved != m_loadedReserved && mode == 1) {
        ShowMsg(QStringLiteral("你已修改了订房状态,需经理授权!"), MB_ICONINFORMATION);
        const QString description = QStringLiteral(" 房台:") + room + QStringLiteral(" 原状态:") + reserveStateText(m_loadedReserved)
                                    + QStringLiteral(" 新状态:") + reserveStateText(reserved);
        if (!authorised(description, false, false))
            return;
    }

    if (edtRewardClerk->text().isEmpty())
        m_rewardNo.clear();
    ReserveClerkChoice choice;
    choice.billId = m_masterId;
    choice.isHistory = IsHistory;
    choice.salesmanNo = m_salesmanNo;
    choice.salesmanName = edtCheckInClerk->text();
    choice.salesmanGroup = edtCheckInClerkGroup->text();
    choice.leaderNo = m_leaderNo;
    choice.leaderName = edtLeaderClerkName->text();
    choice.rewardNo = m_rewardNo;
    choice.rewardName = edtRewardClerk->text();
    choice.reserved = reserved;
    choice.operatorName = Sysset->OperatorName;
    try {
        ReserveClerkChange(*Sysset).save(choice);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return;
    }
    done(mrOk);
}
