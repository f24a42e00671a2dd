#pragma once

#include "controls/QueryWindow.h"

// "营销订房": how the reservation performance of a range of closed days splits over the
// department categories of the reserving clerks (CategoryPerformanceStatements): the category
// grid with its pie "部门业绩", and the person grid in category order, each share of the whole
// and of the own category. Nothing is queried until "&Q.查询".
class TfrmYingXiaoDingFang : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmYingXiaoDingFang(QWidget *parent = nullptr)
        : QueryWindow(describe(), parent)
    {
        resize(1240, 760); // the pie above the two grids
    }

    static controls::QueryWindowDescription describe();
};
