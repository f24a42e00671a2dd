#include "summary/InvoiceRegister.h"

#include "bills/BillMoney.h"
#include "core/TSysset.h"
#include "db/Command.h"
#include "db/TransactionScope.h"

void InvoiceRegister::registerInvoice(const NewInvoice &invoice)
{
    db::TransactionScope transaction(m_sysset.acOkSys);
    db::Command &command = m_sysset.acCmd;
    command.clearParameters();
    command.setCommandText(QStringLiteral("Insert Into TaxTicket  (TT_MasterID,TT_Money,TT_No,TT_ShuiFei,TT_InputClerk,TT_InputTime,TT_CancelFlag)"
                                          " Values (:TT_MasterID,:TT_Money,:TT_No,:TT_ShuiFei,:TT_InputClerk,:TT_InputTime,:TT_CancelFlag)"));
    command.setParameter(QStringLiteral("TT_MasterID"), invoice.billId);
    command.setParameter(QStringLiteral("TT_Money"), invoice.amount);
    command.setParameter(QStringLiteral("TT_No"), invoice.number);
    command.setParameter(QStringLiteral("TT_ShuiFei"), invoice.tax);
    command.setParameter(QStringLiteral("TT_InputClerk"), invoice.inputClerk);
    command.setParameter(QStringLiteral("TT_InputTime"), GetServerDateTime());
    command.setParameter(QStringLiteral("TT_CancelFlag"), 0);
    command.execute();
    command.clearParameters();
    BillMoney(m_sysset).UpdateTaxTicketTotals(invoice.billId);
    transaction.commit();
}

void InvoiceRegister::cancelInvoice(const QString &billId, qint64 ticketId)
{
    db::TransactionScope transaction(m_sysset.acOkSys);
    db::Command &command = m_sysset.acCmd;
    command.clearParameters();
    command.setCommandText(QStringLiteral("Update TaxTicket Set TT_CancelFlag=1  Where TT_ID=") + QString::number(ticketId));
    command.execute();
    BillMoney(m_sysset).UpdateTaxTicketTotals(billId);
    transaction.commit();
}
