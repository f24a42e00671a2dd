#include "billviewer/frmViewMasterAndFolio.h"

#include "bills/BillCodes.h"
#include "billviewer/BillHeaderPanel.h"
#include "billviewer/BillLinesPage.h"
#include "bills/BillPrinter.h"
#include "billviewer/BillViewStatements.h"
#include "billviewer/BillViewerTab.h"
#include "gifts/ManagerGiftAction.h"
#include "payment/ModifyPayWayfrm.h"
#include "controls/TouchDialog.h"
#include "authorisation/frmSelectAddFreeAuthorizeClerk.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The right that lets a manager change the payment way of a settled bill.
constexpr int kRightModifyPayWay = 88;

// A group of two choices, the first one chosen.
QGroupBox *choiceGroup(const QString &title, QRadioButton *&first, const QString &firstText, QRadioButton *&second,
                       const QString &secondText, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    first = new QRadioButton(firstText, group);
    second = new QRadioButton(secondText, group);
    first->setChecked(true);
    auto *row = new QHBoxLayout(group);
    row->addWidget(first);
    row->addWidget(second);
    return group;
}

} // namespace

TfrmViewMasterAndFolio::TfrmViewMasterAndFolio(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmViewMasterAndFolio"));
    setWindowTitle(QStringLiteral("消费查看"));
    // No wider or taller than the screen it opens on: cashier stations run at 1024 x 768.
    QSize size(1100, 736);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);

    gbMaster = new BillHeaderPanel(this);
    pcMain = new QTabWidget(this);
    tsFolio = new BillLinesPage(pcMain);
    pcMain->addTab(tsFolio, QStringLiteral("消费查询"));
    detailTabs = CreateBillDetailTabs(this);
    for (BillViewerTab *tab : detailTabs)
        pcMain->addTab(tab, tab->caption());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbMaster);
    layout->addWidget(pcMain, 1);
    layout->addWidget(createBottomPanel());

    connect(tsFolio, &BillLinesPage::lineScrolled, this, &TfrmViewMasterAndFolio::UpdateModifyPayWayButton);
}

QWidget *TfrmViewMasterAndFolio::createBottomPanel()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(choiceGroup(QStringLiteral("补打账单语种"), rbChinese, QStringLiteral("中文帐单"), rbEnglish,
                               QStringLiteral("英文帐单"), panel));
    row->addWidget(choiceGroup(QStringLiteral("补打帐单格式"), rbSummaryBill, QStringLiteral("汇总帐单"), rbDetailBill,
                               QStringLiteral("明细帐单"), panel));
    row->addStretch();

    btnPrint = new QPushButton(QStringLiteral("&P.总账单"), panel);
    btnFree = new QPushButton(QStringLiteral("&F.经理赠送"), panel);
    btnZengSongTiSheng = new QPushButton(QStringLiteral("&T.赠送限额提升"), panel);
    btnModifyPayWay = new QPushButton(QStringLiteral("&U.修改支付方式"), panel);
    btnClose = new QPushButton(QStringLiteral("&C.返回"), panel);
    for (QPushButton *button : {btnPrint, btnFree, btnZengSongTiSheng, btnModifyPayWay, btnClose}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(36);
        row->addWidget(button);
    }
    // The reprint waits for a bill; gifts for a bill in use; the pay-way change for a payment
    // line; the gift limit for a caller that reveals it.
    btnPrint->setEnabled(false);
    btnFree->setEnabled(false);
    btnModifyPayWay->setEnabled(false);
    btnZengSongTiSheng->hide();

    connect(btnPrint, &QPushButton::clicked, this, &TfrmViewMasterAndFolio::btnPrintClick);
    connect(btnFree, &QPushButton::clicked, this, &TfrmViewMasterAndFolio::btnFreeClick);
    connect(btnZengSongTiSheng, &QPushButton::clicked, this, &TfrmViewMasterAndFolio::btnZengSongTiShengClick);
    connect(btnModifyPayWay, &QPushButton::clicked, this, &TfrmViewMasterAndFolio::btnModifyPayWayClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    return panel;
}

void TfrmViewMasterAndFolio::ShowMaster(const QString &billId, bool isHistory)
{
    MasterID = billId;
    IsHistory = isHistory;
    const QString quotedId = db::sqlQuote(billId);
    db::Dataset header(&Sysset->acOkSys);
    header.setSql(BillViewStatements::header(quotedId, isHistory));
    if (!OpenQuerySafe(header))
        return;

    BillViewContext context;
    context.masterId = billId;
    context.isHistory = isHistory;
    context.found = !header.isEmpty();
    tsFolio->setBill(quotedId, isHistory);
    // A bill that is in neither table has nothing to reprint and gets no print number.
    btnPrint->setEnabled(context.found);
    if (context.found) {
        header.first();
        const db::Field date = header.fieldByName(QStringLiteral("MT_Date"));
        BillDate = date.isNull() ? QString() : date.asDate().toString(QStringLiteral("yyyy-MM-dd"));
        keepHeaderValues(header);
        gbMaster->fill(header);
        btnFree->setEnabled(header.fieldByName(QStringLiteral("MT_State")).asString().trimmed() == BillState::InUse);
        tsFolio->showTransfer(&header);
        tsFolio->loadLines();
        context.billDate = BillDate;
        const db::Field client = header.fieldByName(QStringLiteral("MT_ClientMasterID"));
        if (!client.isNull())
            context.clientMasterId = client.value();
    } else {
        BillDate.clear();
        clearHeaderValues();
        gbMaster->clear();
        btnFree->setEnabled(false);
        tsFolio->showTransfer(nullptr);
        tsFolio->clearLines();
    }
    // Gifts are given only on a bill of the current day.
    if (isHistory)
        btnFree->setEnabled(false);
    tsFolio->loadChart();

    // A tab whose query fails says so and the others still load.
    for (BillViewerTab *tab : detailTabs) {
        try {
            tab->loadBill(context);
        } catch (const std::exception &error) {
            ShowExceptionMessage(error);
        }
    }
}

void TfrmViewMasterAndFolio::keepHeaderValues(const db::Dataset &header)
{
    RoomMoneyMode = qint16(header.fieldByName(QStringLiteral("MT_RoomMoneyMode")).asInteger());
    RoomNo = header.fieldByName(QStringLiteral("R_No")).asString().trimmed();
    PriceID = header.fieldByName(QStringLiteral("MT_PriceID")).asString().trimmed();
    PrintLocate = header.fieldByName(QStringLiteral("R_PrintLocate")).asString().trimmed();
    DisRate = header.fieldByName(QStringLiteral("MT_DisRate")).asFloat();
    ReserveClerkNo = header.fieldByName(QStringLiteral("MT_ReserveClerkNo")).asString().trimmed();
    ReserveClerkName = header.fieldByName(QStringLiteral("MT_ReserveClerk")).asString().trimmed();
}

void TfrmViewMasterAndFolio::clearHeaderValues()
{
    RoomMoneyMode = 0;
    RoomNo.clear();
    PriceID.clear();
    PrintLocate.clear();
    DisRate = 1.0;
    ReserveClerkNo.clear();
    ReserveClerkName.clear();
}

void TfrmViewMasterAndFolio::UpdateModifyPayWayButton()
{
    const QString flag = tsFolio->currentLineValue(QStringLiteral("F_Flag")).toString().trimmed();
    const QString payWay = tsFolio->currentLineValue(QStringLiteral("FD_No")).toString().trimmed();
    btnModifyPayWay->setEnabled(tsFolio->isDetailView() && flag == LineKind::Payment && Sysset
                                && Sysset->HasRight(kRightModifyPayWay) && IsHistory && payWay != PayWayNo::OnAccount);
}

void TfrmViewMasterAndFolio::btnPrintClick()
{
    try {
        BillPrinter(*Sysset).PrintBill(MasterID, rbSummaryBill->isChecked(), QString(), false, rbEnglish->isChecked() ? 1 : 0,
                                       true, RoomMoneyMode, QString(), BillDate);
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}

void TfrmViewMasterAndFolio::btnFreeClick()
{
    const ManagerGiftBill bill{MasterID, RoomNo, PriceID, PrintLocate, DisRate, ReserveClerkNo, ReserveClerkName};
    if (RunManagerGift(bill, this))
        ShowMaster(MasterID, IsHistory);
}

void TfrmViewMasterAndFolio::btnZengSongTiShengClick()
{
    TfrmSelectAddFreeAuthorizeClerk dialog(this);
    dialog.edtPassWord->setReadOnly(Sysset->AuthorizesByCard());
    // Every way out but OK (Esc, the close box, cancel) is a cancel: no raise without a manager.
    if (RunModal(&dialog) != mrOk || dialog.AuthorizeClerkNo.isEmpty())
        return;
    try {
        Sysset->acCmd.setCommandText(QStringLiteral("Update Master Set MT_ZengSongTiShengFlag=1,MT_ZengSongTiShengClerk=")
                                     + db::sqlQuote(dialog.AuthorizeClerkName) + QStringLiteral("Where (MT_ID=")
                                     + db::sqlQuote(MasterID) + QLatin1Char(')'));
        Sysset->acCmd.execute();
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
        return;
    }
    ShowMaster(MasterID, IsHistory);
}

PaymentGroupOfLine TfrmViewMasterAndFolio::currentPaymentGroup() const
{
    // A number of 0 is no group; the immediate-pay group wins when the line has both.
    const auto groupNumber = [this](const char *column) {
        return tsFolio->currentLineValue(QLatin1String(column)).toLongLong();
    };
    PaymentGroupOfLine group;
    if (const qint64 settleId = groupNumber("F_SettleID"); settleId != 0)
        group = {1, settleId};
    if (const qint64 immediaPayId = groupNumber("F_ImmediaPayID"); immediaPayId != 0)
        group = {0, immediaPayId};
    return group;
}

void TfrmViewMasterAndFolio::btnModifyPayWayClick()
{
    const PaymentGroupOfLine group = currentPaymentGroup();
    if (group.id == 0)
        return;
    const QString payName = tsFolio->currentLineValue(QStringLiteral("F_FoodName")).toString().trimmed();
    if (ShowMsg(QStringLiteral("是否确认更换:") + RoomNo + QStringLiteral("付款方式:") + payName, MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    const QVariantMap options{
        {ModifyPayWayOptions::RoomNo, RoomNo},
        {ModifyPayWayOptions::BillOrderNo, tsFolio->currentLineValue(QStringLiteral("F_BillOrderNo")).toString()},
        {ModifyPayWayOptions::GroupKind, group.kind},
        {ModifyPayWayOptions::PayGroupID, group.id},
    };
    // The change has re-summed the bill and named the group's pay way; the lines show it, the
    // header keeps its amounts until the bill is opened again.
    WindowRegistry::showModal({QStringLiteral("TfrmModifyPayWay"), QStringLiteral("更改支付方式"), true, MasterID, options},
                              this, [this](QDialog *, int result) {
                                  if (result == mrOk)
                                      tsFolio->loadLines();
                              });
}
