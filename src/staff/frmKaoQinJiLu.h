#pragma once

#include "controls/QueryWindow.h"

#include <QLatin1String>

// Options of a request for TfrmKaoQinJiLu; its argument is the staff id (DA_ID).
namespace PunchRecordOptions {
inline constexpr QLatin1String StaffName("StaffName"); // QString: shown in "员工姓名:"
inline constexpr QLatin1String BeginDate("BeginDate"); // QDate
inline constexpr QLatin1String EndDate("EndDate");     // QDate: punches up to its midnight count
} // namespace PunchRecordOptions

// "考勤记录查看": the punch-clock times of one staff member between two dates.
class TfrmKaoQinJiLu : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmKaoQinJiLu(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // Takes the staff member, the name and the dates, and runs the query.
    void showPunches(const QString &staffId, const QString &name, const QDate &begin, const QDate &end);
    // "&Q.查询".
    void btnQueryClick() { runQuery(); }

    QString StaffID;
};
