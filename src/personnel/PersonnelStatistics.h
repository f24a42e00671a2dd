#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QDateEdit;
class QPushButton;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// The statements of a staff member's attendance and engagement figures over a period.
namespace personnel_statistics {

// One row: name, stage name, department and the period's attendance days, engagements (一台:
// first engagements, 二台: further ones), reservations and their takings, fines by kind and
// complaints; every missing figure is 0.
QString summarySql(const QString &staffId, const QDate &begin, const QDate &end);
// The staff member's engagements of the period with their bills, by date; only engagements
// with a ticket count as 一台 or 二台 here.
QString detailSql(const QString &staffId, const QDate &begin, const QDate &end);

} // namespace personnel_statistics

// The tab "出勤上台统计": the period, "&Q.查询" and the two grids "出勤上台业绩汇总" and "上台明细".
class PersonnelStatisticsTab : public QWidget
{
    Q_OBJECT

public:
    explicit PersonnelStatisticsTab(QWidget *parent = nullptr);

    void setStaffId(const QString &staffId) { m_staffId = staffId; }
    void setPeriod(const QDate &begin, const QDate &end);

    // "&Q.查询": opens both grids for the kept staff member and the period.
    void btnQueryClick();

    QDateEdit *dtBegin = nullptr;
    QDateEdit *dtEnd = nullptr;
    QPushButton *btnQuery = nullptr; // "&Q.查询"
    db::Dataset *qrySummary = nullptr;
    db::Dataset *qryDetail = nullptr;
    controls::ResultGrid *grdSummary = nullptr; // "出勤上台业绩汇总"
    controls::ResultGrid *grdDetail = nullptr;  // "上台明细"

private:
    QString m_staffId;
};
