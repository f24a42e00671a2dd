#pragma once

#include "billviewer/BillViewerTab.h"

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "巡房记录": the managers' patrols of the bill's room.
class BillPatrolTab : public BillViewerTab
{
    Q_OBJECT

public:
    explicit BillPatrolTab(QWidget *parent = nullptr);

    QString caption() const override;
    void loadBill(const BillViewContext &bill) override;

    db::Dataset *qryPatrols;
    controls::ResultGrid *grdPatrols;
};
