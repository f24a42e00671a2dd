#pragma once

#include "controls/QueryWindow.h"

#include <QDate>

// "人事档案查询": the personnel files by department, status, class and text searches, each
// person's status shown as a word ("试用" while the trial months run), opening the full file of
// the current row.
class TfrmQueryRenShiDangAnList : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryRenShiDangAnList(QWidget *parent = nullptr);
    // `businessDate`: the day against which a file counts as on trial (read when the window is made).
    static controls::QueryWindowDescription describe(const QDate &businessDate);

    static QString listSql(const controls::QueryFilterValues &values, const QDate &businessDate);
};
