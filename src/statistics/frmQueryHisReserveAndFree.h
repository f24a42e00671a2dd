#pragma once

#include "controls/QueryWindow.h"
#include "statistics/ManagerGiftStatements.h"

// "经理赠送查询--历史统计": the managers' gifts of closed days over the current gift-limit month
// ("本月"), the one before ("上月") or a range of dates ("指定日期："). The grid "经理赠送汇总"
// and the ranking "经理赠送排行" total each manager's gifts; for the manager chosen there the
// window lists the lines given ("赠送明细"), their items ("赠送项目汇总", pie "赠送分析") and the
// raises of the manager's allowance ("经理赠送充值"). The query runs at opening and on "Q.查询";
// the radio buttons run nothing.
class TfrmQueryHisReserveAndFree : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHisReserveAndFree(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();

    // The period the filters choose; raises QueryInputError for a range with an empty date box.
    static ManagerGiftStatements::GiftPeriod periodOf(const controls::QueryFilterValues &values, const QDate &businessDate,
                                                      int resetDay);
};
