#pragma once

#include "controls/QueryWindow.h"

#include <QDate>

// "考勤统计": for one month and one department, a row per staff member with the counts of full,
// late, early and half days and absences and each day's symbol; beside it the head counts of
// one day and the legend of the symbols. Opens the punch records and the personnel file of the
// current row.
class TFrmRSKaoQinTongJi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TFrmRSKaoQinTongJi(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // The sheet of the month beginning on `first`; days after `serverDate` show "-".
    static QString sheetSql(const QDate &first, const QString &departmentCode, const QDate &serverDate);
    // "总人数:", "出勤:" and "迟到:" of `date` (ZongRenShu, ChuQin, ChiDao).
    static QString dayCountsSql(const QDate &date, const QString &departmentCode);
    // The nine legend symbols (C01 … C09): the code's row, else the design symbol.
    static QString legendSql();
};
