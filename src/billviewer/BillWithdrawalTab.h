#pragma once

#include "billviewer/BillViewerTab.h"

class AfterScroll;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "促销提现": the hostesses' cash withdrawals registered on the bill and, for the one chosen,
// the hostesses of its withdrawal group with their amounts. Read even for a bill that is not
// found: withdrawals hang on the bill id alone.
class BillWithdrawalTab : public BillViewerTab
{
    Q_OBJECT

public:
    explicit BillWithdrawalTab(QWidget *parent = nullptr);

    QString caption() const override;
    void loadBill(const BillViewContext &bill) override;

    db::Dataset *qryWithdrawals;
    db::Dataset *qryGroupDetail;
    controls::ResultGrid *grdWithdrawals;
    controls::ResultGrid *grdGroupDetail;

private:
    void withdrawalScrolled();

    QString m_masterId;
    AfterScroll *m_withdrawalScroll;
};
