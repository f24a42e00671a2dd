#include "summary/frmTaxTicketList.h"

#include "controls/DialogLayout.h"
#include "summary/InvoiceRegister.h"
#include "summary/frmRegistTicket.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>


TfrmTaxTicketList::TfrmTaxTicketList(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmTaxTicketList"));
    setWindowTitle(QStringLiteral("发票明细"));

    qryTaxTicket = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdTaxTicket = new controls::ResultGrid(this);
    grdTaxTicket->setObjectName(QStringLiteral("grdTaxTicket"));
    grdTaxTicket->setColumns({
        controls::GridColumn(QStringLiteral("TT_No"), QStringLiteral("发票号")).withWidth(110),
        controls::GridColumn(QStringLiteral("TT_Money"), QStringLiteral("发票金额"), QStringLiteral("0")).withWidth(80),
        controls::GridColumn(QStringLiteral("TT_ShuiFei"), QStringLiteral("发票税"), QStringLiteral("0")).withWidth(70),
        controls::GridColumn(QStringLiteral("TT_InputClerk"), QStringLiteral("录入人")).withWidth(80),
        controls::GridColumn(QStringLiteral("TT_InputTime"), QStringLiteral("录入时间"), QStringLiteral("hh:mm")).withWidth(70),
        controls::GridColumn(QStringLiteral("TT_CancelFlag"), QStringLiteral("已取消")).asCheckBox().withWidth(60),
    });
    grdTaxTicket->setDataset(qryTaxTicket);
    emptyText = new controls::GridEmptyText(grdTaxTicket, QStringLiteral("无发票记录"));

    btnCancelTicket = dialogButton(QStringLiteral("&C.取消发票"), "btnCancelTicket", this);
    btnAddTicket = dialogButton(QStringLiteral("&A.新开发票"), "btnAddTicket", this);
    btnClose = dialogButton(QStringLiteral("&X.返回"), "btnClose", this);
    btnCancelTicket->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAddTicket);
    buttons->addWidget(btnCancelTicket);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdTaxTicket, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(qryTaxTicket, &db::Dataset::currentChanged, this, &TfrmTaxTicketList::updateCancelButton);
    connect(qryTaxTicket, &db::Dataset::reset, this, &TfrmTaxTicketList::updateCancelButton);
    connect(btnCancelTicket, &QPushButton::clicked, this, &TfrmTaxTicketList::btnCancelTicketClick);
    connect(btnAddTicket, &QPushButton::clicked, this, &TfrmTaxTicketList::btnAddTicketClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmTaxTicketList::reject);
}

void TfrmTaxTicketList::LoadBillInvoices(const QString &MasterID)
{
    m_masterId = MasterID;
    reopen();
}

void TfrmTaxTicketList::reopen()
{
    qryTaxTicket->close();
    qryTaxTicket->setSql(QStringLiteral("Select * from TaxTicket  Where TT_MasterID=") + db::sqlQuote(m_masterId));
    OpenQuerySafe(*qryTaxTicket);
    updateCancelButton();
}

bool TfrmTaxTicketList::currentIsOperatorsOwn() const
{
    if (!qryTaxTicket->isActive() || qryTaxTicket->currentIndex() < 0 || !Sysset)
        return false;
    return qryTaxTicket->fieldByName(QStringLiteral("TT_InputClerk")).asString() == Sysset->OperatorName;
}

void TfrmTaxTicketList::updateCancelButton()
{
    btnCancelTicket->setEnabled(currentIsOperatorsOwn());
}

void TfrmTaxTicketList::btnCancelTicketClick()
{
    // The button may be pressed through a shortcut while another's row is current.
    if (!currentIsOperatorsOwn())
        return;
    if (ShowMsg(QStringLiteral("是否确认取消选中的发票登记信息?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const qint64 ticketId = qryTaxTicket->fieldByName(QStringLiteral("TT_ID")).value().toLongLong();
    try {
        InvoiceRegister(*Sysset).cancelInvoice(m_masterId, ticketId);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return;
    }
    reopen();
    qryTaxTicket->locate(QStringLiteral("TT_ID"), ticketId);
}

void TfrmTaxTicketList::btnAddTicketClick()
{
    TfrmRegistTicket registration(this);
    registration.MasterID = m_masterId;
    if (RunModal(&registration) == mrOk)
        reopen();
}
