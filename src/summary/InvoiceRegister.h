#pragma once

#include <QString>

class TSysset;

// One invoice as the registration window takes it.
struct NewInvoice
{
    QString billId;
    int amount = 0;      // TT_Money, whole
    QString number;      // TT_No, as typed (not checked: may be empty or repeat another's)
    int tax = 0;         // TT_ShuiFei, charged to the guest, whole
    QString inputClerk;  // TT_InputClerk: the operator's name
};

// The register of a bill's invoices (TaxTicket): adds an invoice or cancels one, and brings the
// bill's invoice totals up to date in the same transaction, so a failure leaves the invoices
// and the totals as they were. Rows are never deleted; a cancelled invoice keeps flag 1.
class InvoiceRegister
{
public:
    explicit InvoiceRegister(TSysset &sysset) : m_sysset(sysset) {}

    // Inserts the invoice stamped with the server's time. Raises DbError.
    void registerInvoice(const NewInvoice &invoice);
    // Sets TT_CancelFlag of one invoice of the bill (again, when it is cancelled already).
    // Raises DbError.
    void cancelInvoice(const QString &billId, qint64 ticketId);

private:
    TSysset &m_sysset;
};
