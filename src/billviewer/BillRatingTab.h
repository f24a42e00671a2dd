#pragma once

#include "billviewer/BillViewerTab.h"

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "促销考评": every hostess of the bill with the ratings she was given for this visit, each of
// the thirteen points shown as "很好" (3), "好" (2), "一般" (1) or empty.
class BillRatingTab : public BillViewerTab
{
    Q_OBJECT

public:
    explicit BillRatingTab(QWidget *parent = nullptr);

    QString caption() const override;
    void loadBill(const BillViewContext &bill) override;

    static QString ratingStatement(const QString &billId);

    db::Dataset *qryRatings;
    controls::ResultGrid *grdRatings;
};
