#pragma once

#include "controls/QueryWindow.h"

// "时段分析": how the business of a range of days spreads over the hours of the night, slot by
// slot (TimeSlotStatements), in a plain grid with footer sums and four bar charts on tabs over
// the grid's rows. Whole-hour slots "20-21" … "03-04", or one slot of the user's own.
class TfrmShiDuanFenXi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmShiDuanFenXi(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
};
