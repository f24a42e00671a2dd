#pragma once

#include "billviewer/BillViewerTab.h"

#include <QHash>

class QCheckBox;
class QLineEdit;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "常客档案": the regular-guest file the bill is linked to and the guest's visits.
class BillClientTab : public BillViewerTab
{
    Q_OBJECT

public:
    explicit BillClientTab(QWidget *parent = nullptr);

    QString caption() const override;
    void loadBill(const BillViewContext &bill) override;

    // The text a field of the file shows, by its ClientMaster column ("CM_GuestName").
    QString fieldText(const QString &column) const;

    QCheckBox *chkVipFlag;
    db::Dataset *qryVisits;
    controls::ResultGrid *grdVisits;

private:
    void clearFile();
    void showFile(const db::Dataset &file);

    QHash<QString, QLineEdit *> m_fields; // lower-case column -> its box
};
