#pragma once

#include "billviewer/BillViewerTab.h"

class AfterScroll;
class HostessWineChart;
class QChartView;
class QLabel;
class QPushButton;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "促销查询": the hostesses who sat at the bill's table with their trial counts, the photo of
// the one chosen, the wine chart "公关酒量分析" and "&V.查看档案", which opens her personnel file.
class BillHostessTab : public BillViewerTab
{
    Q_OBJECT

public:
    // The right that lets the operator open a hostess's personnel file.
    static constexpr int ViewPersonnelFileRight = 89;

    explicit BillHostessTab(QWidget *parent = nullptr);
    ~BillHostessTab() override;

    QString caption() const override;
    void loadBill(const BillViewContext &bill) override;

    // The hostess list of a bill; in history mode the trial counts are those of `billDate` only.
    static QString hostessListStatement(const QString &billId, bool isHistory, const QString &billDate);

    db::Dataset *qryHostesses;
    controls::ResultGrid *grdHostesses;
    QLabel *imgPhoto;
    QChartView *chtWine;
    HostessWineChart *wineChart;
    QPushButton *btnViewDangAn;

private:
    void hostessScrolled();
    void loadWineChart(const BillViewContext &bill);
    void viewDangAn();
    QString currentDangAnId() const;

    AfterScroll *m_hostessScroll;
    bool m_mayViewFiles;
};
