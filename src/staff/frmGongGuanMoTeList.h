#pragma once

#include "controls/QueryWindow.h"

// "公关模特档案": the hostesses and models by department and status with their figures over a
// period (reservations, attendance, first and later tables, fines) and the days since each last
// came to work; narrowed to those absent for at least a number of days, searched by name or
// stage name as the user types.
class TfrmGongGuanMoTeList : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmGongGuanMoTeList(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();
    // The roster's statement for the filters (tree, status, dates) and the business date.
    static QString rosterSql(const controls::QueryFilterValues &values, const QString &businessDate);

private:
    // The rows kept: the absent days (when above 0) and the text of the box typed in last.
    void applySearch(const QString &column, const QString &text);
    bool m_searching = false;
};
