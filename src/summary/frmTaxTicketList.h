#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class QPushButton;

namespace controls {
class GridEmptyText;
class ResultGrid;
}
namespace db {
class Dataset;
}

// "发票明细": the invoices registered for one bill (TaxTicket), where a manager adds one or
// cancels one he registered himself. The caller calls LoadBillInvoices, shows it and reopens
// its own query afterwards whatever it answers.
class TfrmTaxTicketList : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmTaxTicketList(QWidget *parent = nullptr);

    // Keeps the bill and opens its invoices; a list that fails to open stays empty.
    void LoadBillInvoices(const QString &MasterID);

    // "&C.取消发票": after a "yes", cancels the current invoice (only one of the operator's own)
    // with the bill's totals, and reopens the list at the same invoice.
    void btnCancelTicketClick();
    // "&A.新开发票": the registration window for the bill; reopens the list when it registered one.
    void btnAddTicketClick();

    db::Dataset *qryTaxTicket = nullptr;
    controls::ResultGrid *grdTaxTicket = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无发票记录"
    QPushButton *btnCancelTicket = nullptr;       // "&C.取消发票"
    QPushButton *btnAddTicket = nullptr;          // "&A.新开发票"
    QPushButton *btnClose = nullptr;              // "&X.返回"

private:
    void reopen();
    // True when the current invoice was registered by the logged-in operator.
    bool currentIsOperatorsOwn() const;
    void updateCancelButton();

    QString m_masterId;
};
