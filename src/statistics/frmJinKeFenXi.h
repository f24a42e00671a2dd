#pragma once

#include "controls/QueryWindow.h"

// "进客分析": for each day of the chosen week beside the same weekday of the week before, the rooms
// opened, the consumption, the receipts and each non-revenue way's payments in three parts of the
// day (GuestFlowStatements). Seven tabs "星期一" … "星期日", each a banded grid with the pies of its
// columns under it, this week's in one row and last week's in the next.
class TfrmJinKeFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmJinKeFenXi(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
};
