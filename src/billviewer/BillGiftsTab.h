#pragma once

#include "billviewer/BillViewerTab.h"

class AfterScroll;
class QGroupBox;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "赠送查询": the manager gifts given in the bill's room and, for the gift row chosen, that
// manager's gifts of the day by room and the gift lines of the room chosen there.
class BillGiftsTab : public BillViewerTab
{
    Q_OBJECT

public:
    explicit BillGiftsTab(QWidget *parent = nullptr);

    QString caption() const override;
    void loadBill(const BillViewContext &bill) override;

    // "该房内的赠送", the manager's day total by room and the day detail of one room.
    db::Dataset *qryRoomGifts;
    db::Dataset *qryDayTotal;
    db::Dataset *qryDayDetail;
    controls::ResultGrid *grdRoomGifts;
    controls::ResultGrid *grdDayTotal;
    controls::ResultGrid *grdDayDetail;
    QGroupBox *gbDayTotal;
    QGroupBox *gbDayDetail;

private:
    void roomGiftScrolled();
    void dayTotalScrolled();
    // The day's tables with the condition that keeps a history bill's day only.
    QString dayTables() const;
    QString dayCondition() const;
    // The gifts of the manager whose day is shown.
    QString managerCondition() const;

    BillViewContext m_bill;
    QString m_dayManagerNo; // the manager whose day the day groups show
    AfterScroll *m_roomGiftScroll;
    AfterScroll *m_dayTotalScroll;
};
