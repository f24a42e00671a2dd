#include "payment/PayMoneyfrm.h"

#include "authorisation/AuthorizeOperations.h"
#include "bills/BillCodes.h"
#include "payment/CardPaymentChecks.h"
#include "membercards/FindVipfrm.h"
#include "payment/FingerprintEngine.h"
#include "payment/PaymentChangeSteps.h"
#include "payment/PaymentSave.h"
#include "controls/DialogLayout.h"
#include "membercards/VIPInputPassfrm.h"
#include "membercards/VipCardInfo.h"
#include "payment/VipCardPayBox.h"
#include "payment/VipFingerprints.h"
#include "payment/VipPasswordSender.h"
#include "membercards/VipServices.h"
#include "authorisation/frmSelectAuthorizeClerk.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/BusyCursor.h"
#include "core/DeferredMessages.h"
#include "core/ErrorFiles.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/TextScrambler.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kNotEqual = QStringLiteral("支付金额必须与挂账金额相同!");
const QString kZeroAmount = QStringLiteral("支付金额不应该为0！");

QSpinBox *readOnlyAmount(const QString &name, QWidget *parent)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(-VipCardPayBox::kMaxAmount, VipCardPayBox::kMaxAmount);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setReadOnly(true);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

bool isCtrlKey(const QKeyEvent *key, int letter)
{
    return key->key() == letter && key->modifiers() == Qt::ControlModifier;
}

} // namespace

TfrmPayMoney::TfrmPayMoney(QWidget *parent, FingerprintEngine *fingerprints)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPayMoney"));
    setWindowTitle(QStringLiteral("收款"));
    db::Connection *connection = Sysset ? &Sysset->acOkSys : nullptr;
    qryMaster = new db::Dataset(connection, this);
    cdsPayWay = new db::Dataset(nullptr, this);
    cdsPayWay->defineFields({
        {QStringLiteral("PW_No"), db::FieldType::String, 2},
        {QStringLiteral("PW_Name"), db::FieldType::String, 30},
        {QStringLiteral("P_Money"), db::FieldType::Integer, 0},
        {QStringLiteral("P_Note"), db::FieldType::String, 30},
    });
    cdsPayWay->createDataSet();
    buildWindow();

    if (!fingerprints) {
        m_ownFingerprintEngine = std::make_unique<NoFingerprintDevice>();
        fingerprints = m_ownFingerprintEngine.get();
    }
    if (connection) {
        try {
            m_fingerprints = new VipFingerprints(*fingerprints, *connection, this);
            connect(m_fingerprints, &VipFingerprints::cardIdentified, this, &TfrmPayMoney::identifiedByFinger);
        } catch (const db::DbError &e) {
            // Cards still come from the member search; the reader stays idle.
            AppendDailyErrorLine(QStringLiteral("TfrmPayMoney Fingerprints Error:"), e.message());
        }
    }
}

TfrmPayMoney::~TfrmPayMoney()
{
    // The cache goes before the engine that holds it.
    delete m_fingerprints;
}

// ---- Layout -------------------------------------------------------------------------------

QSpinBox *TfrmPayMoney::amountEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(0, VipCardPayBox::kMaxAmount);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->installEventFilter(this);
    return edit;
}

void TfrmPayMoney::buildWindow()
{
    gbVIPPay = new VipCardPayBox(1, QStringLiteral("会员支付1(Ctrl+F)"), this);
    cxGroupBox4 = new VipCardPayBox(2, QStringLiteral("会员支付2(Ctrl+F)"), this);
    edtVipPayMoney1 = gbVIPPay->edtVipPayMoney;
    edtVipPayMoney2 = cxGroupBox4->edtVipPayMoney;
    btnQueryVip1 = gbVIPPay->btnQueryVip;
    btnQueryVip2 = cxGroupBox4->btnQueryVip;
    btnSendPassWord1 = gbVIPPay->btnSendPassWord;
    btnSendPassWord2 = cxGroupBox4->btnSendPassWord;
    for (QSpinBox *edit : {edtVipPayMoney1, edtVipPayMoney2})
        edit->installEventFilter(this);
    connect(btnQueryVip1, &QPushButton::clicked, this, &TfrmPayMoney::btnQueryVip1Click);
    connect(btnQueryVip2, &QPushButton::clicked, this, &TfrmPayMoney::btnQueryVip2Click);
    connect(btnSendPassWord1, &QPushButton::clicked, this, &TfrmPayMoney::btnSendPassWord1Click);
    connect(btnSendPassWord2, &QPushButton::clicked, this, &TfrmPayMoney::btnSendPassWord2Click);

    auto *left = new QVBoxLayout;
    left->addWidget(createTotals());
    left->addWidget(createFixedWays());
    left->addWidget(createOtherWays(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(gbVIPPay);
    right->addWidget(cxGroupBox4);
    right->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 1);

    btnOk = dialogButton(QStringLiteral("&O.确定"), "btnOk", this);
    btnCancel = dialogButton(QStringLiteral("&C.取消"), "btnCancel", this);
    for (QPushButton *command : {btnOk, btnCancel})
        command->setMinimumSize(96, 36);
    connect(btnOk, &QPushButton::clicked, this, &TfrmPayMoney::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout *commands = buttonRow({btnOk, btnCancel});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(body, 1);
    layout->addLayout(commands);
    resize(900, 600);
}

QWidget *TfrmPayMoney::createTotals()
{
    auto *panel = new QWidget(this);
    lblWillPayMoney = new QLabel(panel);
    lblWillPayMoney->setObjectName(QStringLiteral("lblWillPayMoney"));
    nedtCurWillPayMoney = readOnlyAmount(QStringLiteral("nedtCurWillPayMoney"), panel);
    edtTotalPayedMoney = readOnlyAmount(QStringLiteral("edtTotalPayedMoney"), panel);
    edtSheLing = readOnlyAmount(QStringLiteral("edtSheLing"), panel);
    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblWillPayMoney, 0, 0);
    layout->addWidget(nedtCurWillPayMoney, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("付款合计:"), panel), 1, 0);
    layout->addWidget(edtTotalPayedMoney, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("舍零金额:"), panel), 2, 0);
    layout->addWidget(edtSheLing, 2, 1);
    return panel;
}

QGroupBox *TfrmPayMoney::createFixedWays()
{
    gbPayWay = new QGroupBox(QStringLiteral("付款方式(Ctrl+A)"), this);
    gbPayWay->setObjectName(QStringLiteral("gbPayWay"));
    auto *layout = new QGridLayout(gbPayWay);
    const auto field = [this, layout](int row, QLabel *&label, const QString &caption, const char *labelName, QSpinBox *&edit,
                                      const char *editName) {
        label = new QLabel(caption, gbPayWay);
        label->setObjectName(QLatin1String(labelName));
        edit = amountEdit(QLatin1String(editName), gbPayWay);
        layout->addWidget(label, row, 0);
        layout->addWidget(edit, row, 1);
    };
    field(0, lblPay1, QStringLiteral("现金:"), "lblPay1", edtPayMoney1, "edtPayMoney1");
    field(1, lblPay3, QStringLiteral("银行卡:"), "lblPay3", edtPayMoney3, "edtPayMoney3");
    field(2, lblPay4, QStringLiteral("支付宝:"), "lblPay4", edtPayMoney4, "edtPayMoney4");
    field(3, lblPay5, QStringLiteral("微信:"), "lblPay5", edtPayMoney5, "edtPayMoney5");
    field(4, lblPay6, QStringLiteral("免单:"), "lblPay6", edtPayMoney6, "edtPayMoney6");
    return gbPayWay;
}

QGroupBox *TfrmPayMoney::createOtherWays()
{
    gbPayWayList = new QGroupBox(QStringLiteral("其他付款方式(Ctrl+Q)"), this);
    gbPayWayList->setObjectName(QStringLiteral("gbPayWayList"));
    cbPayWay = new QComboBox(gbPayWayList);
    cbPayWay->setObjectName(QStringLiteral("cbPayWay"));
    edtPayMoneyOther = amountEdit(QStringLiteral("edtPayMoneyOther"), gbPayWayList);
    btnAddPay = dialogButton(QStringLiteral("&A.添加支付"), "btnAddPay", gbPayWayList);
    btnDelPay = dialogButton(QStringLiteral("&D.删除支付"), "btnDelPay", gbPayWayList);
    connect(btnAddPay, &QPushButton::clicked, this, &TfrmPayMoney::btnAddPayClick);
    connect(btnDelPay, &QPushButton::clicked, this, &TfrmPayMoney::btnDelPayClick);

    grdPayWay = new controls::ResultGrid(gbPayWayList);
    grdPayWay->setObjectName(QStringLiteral("grdPayWay"));
    grdPayWay->setDataset(cdsPayWay);
    grdPayWay->setColumns({
        controls::GridColumn(QStringLiteral("PW_Name"), QStringLiteral("方式")).withWidth(160),
        controls::GridColumn(QStringLiteral("P_Money"), QStringLiteral("金额"), QStringLiteral("0")).withSum(QStringLiteral("0")),
    });
    grdPayWay->setFooterVisible(true);
    grdPayWayEmpty = new controls::GridEmptyText(grdPayWay, QStringLiteral("付款项目"));

    auto *entry = new QHBoxLayout;
    entry->addWidget(cbPayWay, 1);
    entry->addWidget(new QLabel(QStringLiteral("金额:"), gbPayWayList));
    entry->addWidget(edtPayMoneyOther);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAddPay);
    buttons->addWidget(btnDelPay);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(gbPayWayList);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->addWidget(grdPayWay, 1);
    return gbPayWayList;
}

// ---- Start and totals -----------------------------------------------------------------------

QString TfrmPayMoney::businessDateText() const
{
    return Sysset->GetBusinessDate();
}

void TfrmPayMoney::InitPayment()
{
    lblWillPayMoney->setText(QStringLiteral("应收金额:"));
    QPalette blue = lblWillPayMoney->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblWillPayMoney->setPalette(blue);
    nedtCurWillPayMoney->setValue(PayableMoney);
    if (Sysset->CashierCanSelectVip <= 0) {
        btnQueryVip1->setEnabled(false);
        btnQueryVip2->setEnabled(false);
    }
    qryMaster->setSql(QStringLiteral("Select * from His_Master Where MT_ID=") + db::sqlQuote(MasterID));
    if (!OpenQuerySafe(*qryMaster))
        return;
    m_billRoomNo = qryMaster->isEmpty() ? QString() : qryMaster->fieldByName(QStringLiteral("R_No")).asString();
    loadPayWays();
    const bool freeBill = !qryMaster->isEmpty() && qryMaster->fieldByName(QStringLiteral("MT_MianDanFlag")).asInteger() != 0;
    if (freeBill) {
        edtPayMoney6->setValue(PayableMoney);
        edtPayMoney1->setValue(0);
    }
    edtPayMoney6->setEnabled(freeBill);
    RecalcTotals();
}

void TfrmPayMoney::loadPayWays()
{
    db::Dataset payWays(&Sysset->acOkSys);
    payWays.setSql(QStringLiteral("Select * from PayWay "));
    if (!OpenQuerySafe(payWays))
        return;
    const QList<std::pair<QString, QLabel *>> captions = {
        {PayWayNo::Cash.toString(), lblPay1},    {PayWayNo::BankCard.toString(), lblPay3},
        {PayWayNo::Alipay.toString(), lblPay4},  {PayWayNo::WeChat.toString(), lblPay5},
        {PayWayNo::FreeBill.toString(), lblPay6},
    };
    cbPayWay->clear();
    payWayNos.clear();
    for (payWays.first(); !payWays.eof(); payWays.next()) {
        const QString no = payWays.fieldByName(QStringLiteral("PW_No")).asString();
        const QString name = payWays.fieldByName(QStringLiteral("PW_Name")).asString();
        for (const auto &[captionNo, label] : captions) {
            if (no == captionNo)
                label->setText(name);
        }
        if (payWays.fieldByName(QStringLiteral("PW_IfSysSet")).asInteger() == 0) {
            cbPayWay->addItem(name);
            payWayNos << no;
        }
    }
    cbPayWay->setCurrentIndex(-1);
}

int TfrmPayMoney::fixedTotal() const
{
    return edtPayMoney1->value() + edtPayMoney3->value() + edtPayMoney4->value() + edtPayMoney5->value() + edtPayMoney6->value();
}

int TfrmPayMoney::otherWaysTotal() const
{
    int total = 0;
    const int money = cdsPayWay->fieldIndex(QStringLiteral("P_Money"));
    for (int row = 0; row < cdsPayWay->recordCount(); ++row)
        total += cdsPayWay->valueAt(row, money).toInt();
    return total;
}

void TfrmPayMoney::RecalcTotals()
{
    const int total = fixedTotal() + otherWaysTotal() + edtVipPayMoney1->value() + edtVipPayMoney2->value();
    edtTotalPayedMoney->setValue(total);
    edtSheLing->setValue(nedtCurWillPayMoney->value() - total);
}

void TfrmPayMoney::enterAmount(QSpinBox *edit)
{
    if (edtSheLing->value() <= 0)
        return;
    RecalcTotals();
    const int open = edtSheLing->value();
    if (open <= 0)
        return;
    edit->setValue(edit == edtPayMoneyOther ? open : edit->value() + open);
    edtSheLing->setValue(0);
}

QSpinBox *TfrmPayMoney::nextOnEnter(QSpinBox *edit) const
{
    if (edit == edtPayMoney1)
        return edtPayMoney3;
    if (edit == edtPayMoney3)
        return edtPayMoney4;
    if (edit == edtPayMoney4)
        return edtPayMoney5;
    if (edit == edtPayMoney5)
        return edtPayMoney6->isEnabled() ? edtPayMoney6 : edtPayMoneyOther;
    if (edit == edtPayMoney6)
        return edtPayMoneyOther;
    return nullptr;
}

bool TfrmPayMoney::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QSpinBox *>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    const bool fixed = edit == edtPayMoney1 || edit == edtPayMoney3 || edit == edtPayMoney4 || edit == edtPayMoney5
                       || edit == edtPayMoney6;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (fixed || edit == edtPayMoneyOther)
            enterAmount(edit);
        // The box's own handling first, then its whole text is selected: what the manager
        // types replaces the amount instead of being put into it.
        static_cast<QObject *>(edit)->event(event);
        selectWholeAmount(edit);
        return true;
    case QEvent::FocusOut:
        if (fixed || edit == edtVipPayMoney1 || edit == edtVipPayMoney2)
            RecalcTotals();
        break;
    case QEvent::ShortcutOverride: {
        // The edits' own Ctrl+A (select all) gives way to the dialog's keys.
        auto *key = static_cast<QKeyEvent *>(event);
        if (isCtrlKey(key, Qt::Key_A) || isCtrlKey(key, Qt::Key_F)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (QSpinBox *next = nextOnEnter(edit)) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        if (isCtrlKey(key, Qt::Key_A) || isCtrlKey(key, Qt::Key_F)) {
            keyPressEvent(key);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPayMoney::selectWholeAmount(QSpinBox *edit)
{
    edit->selectAll();
    // A click that gave the focus places the cursor once this has run: select again after it.
    QTimer::singleShot(0, edit, [edit] {
        if (edit->hasFocus())
            edit->selectAll();
    });
}

void TfrmPayMoney::keyPressEvent(QKeyEvent *event)
{
    if (isCtrlKey(event, Qt::Key_A)) {
        // Also in the cash box itself, where it selects the amount to be typed over.
        edtPayMoney1->setFocus(Qt::ShortcutFocusReason);
        selectWholeAmount(edtPayMoney1);
        event->accept();
        return;
    }
    if (isCtrlKey(event, Qt::Key_F)) {
        edtVipPayMoney1->setFocus(Qt::ShortcutFocusReason);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Other pay ways -------------------------------------------------------------------------

void TfrmPayMoney::btnAddPayClick()
{
    const int item = cbPayWay->currentIndex();
    if (item < 0 || item >= payWayNos.size())
        return;
    const int amount = edtPayMoneyOther->value();
    if (amount == 0) {
        ShowMsg(kZeroAmount);
        return;
    }
    const QString no = payWayNos.at(item);
    if (cdsPayWay->locate(QStringLiteral("PW_No"), no)) {
        cdsPayWay->edit();
        cdsPayWay->fieldByName(QStringLiteral("P_Money")).setValue(amount);
        cdsPayWay->post();
    } else {
        cdsPayWay->append();
        cdsPayWay->fieldByName(QStringLiteral("PW_No")).setValue(no);
        cdsPayWay->fieldByName(QStringLiteral("PW_Name")).setValue(cbPayWay->currentText());
        cdsPayWay->fieldByName(QStringLiteral("P_Money")).setValue(amount);
        cdsPayWay->post();
        edtPayMoneyOther->setValue(0);
    }
    RecalcTotals();
}

void TfrmPayMoney::btnDelPayClick()
{
    if (cdsPayWay->isEmpty() || cdsPayWay->currentIndex() < 0)
        return;
    cdsPayWay->remove();
    RecalcTotals();
}

// ---- Member cards ---------------------------------------------------------------------------

void TfrmPayMoney::ShowVipCard1(const QString &vipId)
{
    showVipCard(gbVIPPay, cxGroupBox4, VipID1, vipId, QStringLiteral("第一张会员卡不能与第二张会员卡相同!"));
}

void TfrmPayMoney::ShowVipCard2(const QString &vipId)
{
    showVipCard(cxGroupBox4, gbVIPPay, VipID2, vipId, QStringLiteral("第二张会员卡不能与第一张会员卡相同!"));
}

void TfrmPayMoney::ClearVipCard1()
{
    gbVIPPay->clearCard();
}

void TfrmPayMoney::ClearVipCard2()
{
    cxGroupBox4->clearCard();
}

void TfrmPayMoney::showVipCard(VipCardPayBox *box, VipCardPayBox *other, QString &vipId, const QString &vipIdToShow,
                               const QString &sameCardMessage)
{
    const QString businessDate = businessDateText();
    // A look-up that fails leaves the box empty, never showing (and so charging) the card it
    // showed before.
    const auto leaveEmpty = [box, &vipId] {
        box->card = TVipCardInfoRec();
        vipId.clear();
        box->clearCard();
        box->btnSendPassWord->setEnabled(false);
    };
    bool found = false;
    QString unshownFailure;
    try {
        found = GetVipCardInfo(QString(), QString(), vipIdToShow, businessDate, box->card, &unshownFailure);
    } catch (const db::DbError &e) {
        leaveEmpty();
        ShowMsg(e.message());
        return;
    }
    if (!found || box->card.VIPMasterID.isEmpty()) {
        leaveEmpty();
        if (!unshownFailure.isEmpty())
            ShowMsg(unshownFailure);
        return;
    }
    if (box->card.VIPMasterID == other->card.VIPMasterID) {
        ShowMsg(sameCardMessage);
        leaveEmpty();
        return;
    }
    vipId = box->card.VIPMasterID;
    const QDate date = QDate::fromString(businessDate, QStringLiteral("yyyy-MM-dd"));
    box->showCard(box->card, date);
    const TVipCardInfoRec &card = box->card;
    if ((card.VipState >= 1 && card.VipState <= 3) || CardPaymentChecks::cardExpired(card, date))
        return;

    QSpinBox *amount = box->edtVipPayMoney;
    amount->setEnabled(true);
    amount->setMaximum(VipCardPayBox::kMaxAmount);
    QSpinBox *otherAmount = other->edtVipPayMoney;
    const int due = PayableMoney - (fixedTotal() + otherAmount->value() + otherWaysTotal());
    const CardPaymentChecks::Proposal proposal = CardPaymentChecks::propose(card, due, date);
    if (proposal.shortOfMoney)
        ShowMsg(CardPaymentChecks::ShortOfMoney);
    if (proposal.upperLimit)
        amount->setMaximum(std::max(0, *proposal.upperLimit));
    amount->setValue(proposal.amount);
    box->btnSendPassWord->setEnabled(true);

    // What the card cannot take goes to the first amount already in use.
    for (QSpinBox *edit : {edtPayMoney1, edtPayMoney3, edtPayMoney4, edtPayMoney5, edtPayMoney6, edtPayMoneyOther}) {
        if (edit->value() > 0) {
            edit->setValue(edit->value() + proposal.shortfall);
            break;
        }
    }
    RecalcTotals();
}

void TfrmPayMoney::queryVip(int number)
{
    TfrmFindVip find(this);
    find.MasterID = MasterID;
    find.RoomNo = RoomNo;
    if (RunModal(&find) != mrOk)
        return;
    const QString vipId = find.qryFindVip->fieldByName(QStringLiteral("VCM_ID")).asString();
    if (number == 1)
        ShowVipCard1(vipId);
    else
        ShowVipCard2(vipId);
}

void TfrmPayMoney::btnQueryVip1Click()
{
    queryVip(1);
}

void TfrmPayMoney::btnQueryVip2Click()
{
    queryVip(2);
}

void TfrmPayMoney::identifiedByFinger(const QString &vipId)
{
    ShowVipCard1(vipId);
}

void TfrmPayMoney::sendPassword(const QString &vipId)
{
    VipPasswordSender(Sysset->acOkSys).send(vipId);
}

void TfrmPayMoney::btnSendPassWord1Click()
{
    sendPassword(VipID1);
}

void TfrmPayMoney::btnSendPassWord2Click()
{
    sendPassword(VipID2);
}

// ---- Save -----------------------------------------------------------------------------------

bool TfrmPayMoney::confirmPassword(int number, const TVipCardInfoRec &card)
{
    QString stored;
    if (!GetVipPassword(card.VIPMasterID, stored)) {
        ShowMsg(QStringLiteral("密码已失效!"));
        return false;
    }
    TfrmVIPInputPass input(this);
    input.setWindowTitle(number == 1 ? QStringLiteral("请输入第一张会员卡的密码") : QStringLiteral("请输入第二张会员卡的密码"));
    if (RunModal(&input) != mrOk)
        return false;
    const QString typed = input.edtPassWord->text();
    if (stored.isEmpty() ? typed.isEmpty() : UnscrambleText(stored) == typed)
        return true;
    ShowMsg(QStringLiteral("输入密码无效!"));
    return false;
}

bool TfrmPayMoney::confirmRefund(int amount)
{
    TfrmSelectAuthorizeClerk authorize(this);
    authorize.prepare(authorize_type::ImmediateRefund, MasterID, RoomNo,
                      QStringLiteral("会员卡退款,金额:") + QString::number(-amount), Sysset->AuthorizeMode == 1);
    authorize.btnSelect->setEnabled(true);
    return RunModal(&authorize) == mrOk;
}

bool TfrmPayMoney::prepareCard(int number, VipCardPayBox *box, PaymentPlan &plan)
{
    const int amount = box->edtVipPayMoney->value();
    if (amount == 0)
        return true;
    const TVipCardInfoRec &card = box->card;
    const QDate date = QDate::fromString(businessDateText(), QStringLiteral("yyyy-MM-dd"));
    const QString refusal = CardPaymentChecks::bookingRefusal(card, amount, date);
    if (!refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    if (!confirmPassword(number, card))
        return false;
    if (amount < 0 && !confirmRefund(amount))
        return false;
    // The bill's member is the card with the higher balance; card 1 on a tie, an empty box 0.
    const auto balance = [](const VipCardPayBox *cardBox) {
        return cardBox->card.VIPMasterID.isEmpty() ? 0.0 : double(cardBox->card.Balance);
    };
    const double own = balance(box);
    const double other = balance(box == gbVIPPay ? cxGroupBox4 : gbVIPPay);
    CardBooking booking;
    booking.card = card;
    booking.amount = amount;
    booking.split = CardPaymentChecks::split(card, amount);
    booking.becomesBillMember = number == 1 ? own >= other : own > other;
    plan.cards.append(booking);
    return true;
}

bool TfrmPayMoney::preparePlan(PaymentPlan &plan)
{
    plan.masterId = MasterID;
    plan.roomNo = RoomNo;
    plan.billRoomNo = m_billRoomNo;
    plan.cash = edtPayMoney1->value();
    plan.bankCard = edtPayMoney3->value();
    plan.alipay = edtPayMoney4->value();
    plan.weChat = edtPayMoney5->value();
    plan.freeBill = edtPayMoney6->value();
    if (plan.freeBill != 0) {
        TfrmSelectAuthorizeClerk authorize(this);
        authorize.prepare(authorize_type::FreeBill, MasterID, RoomNo, QString(), Sysset->AuthorizesByCard());
        if (RunModal(&authorize) != mrOk)
            return false;
        plan.freeClerkNo = authorize.AuthorizeClerkNo;
        plan.freeClerkName = authorize.AuthorizeClerkName;
    }
    if (!prepareCard(1, gbVIPPay, plan) || !prepareCard(2, cxGroupBox4, plan))
        return false;
    const int no = cdsPayWay->fieldIndex(QStringLiteral("PW_No"));
    const int money = cdsPayWay->fieldIndex(QStringLiteral("P_Money"));
    for (int row = 0; row < cdsPayWay->recordCount(); ++row)
        plan.others.append({cdsPayWay->valueAt(row, no).toString(), cdsPayWay->valueAt(row, money).toInt()});
    return true;
}

bool TfrmPayMoney::save(const PaymentPlan &plan)
{
    NewPaymentGroup group;
    group.groupKind = GroupKind;
    group.immediaPayId = ImmediaPayID;
    group.settleId = SettleID;
    group.billOrderNo = BillOrderNo;
    std::optional<BusyCursor> busy(std::in_place);
    // No window opens while the transaction is open: what the steps show (a balance the member
    // cloud did not give after a deduction, an order number not drawn) waits for its end.
    DeferredMessages heldBack;
    const PaymentSaveOutcome outcome = PaymentSave(*Sysset, CurrentVipServices()).save(plan, group, m_steps);
    const QStringList held = heldBack.release();
    busy.reset();
    if (!outcome.saved)
        ShowMsg(outcome.message);
    for (const QString &text : held)
        ShowMsg(text);
    if (!outcome.saved)
        return false;
    ImmediaPayID = outcome.group.immediaPayId;
    SettleID = outcome.group.settleId;
    BillOrderNo = outcome.group.billOrderNo;
    if (m_steps)
        m_steps->afterCommit();
    return true;
}

void TfrmPayMoney::btnOkClick()
{
    RecalcTotals();
    if (edtTotalPayedMoney->value() != PayableMoney) {
        ShowMsg(kNotEqual);
        return;
    }
    btnOk->setEnabled(false);
    PaymentPlan plan;
    const bool saved = preparePlan(plan) && save(plan);
    btnOk->setEnabled(true);
    if (saved)
        accept();
}
