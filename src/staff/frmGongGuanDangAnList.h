#pragma once

#include "controls/QueryWindow.h"

// "公关档案查询": the hostesses in service with what each is doing on the business day (present,
// the room and times of her latest stage record, its state and group leader) and how long she
// has worn the red ribbon, with a chart counting the hostesses, those present, today's stage
// records at a table and left, and the red-ribbon wearers.
class TfrmGongGuanDangAnList : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmGongGuanDangAnList(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // The filters' conditions on RS_DangAn as DA, in their order.
    static QString filterConditions(const controls::QueryFilterValues &values);
    static QString listSql(const controls::QueryFilterValues &values, const QString &businessDate);
    // One row: ZongRenShu, ChuQinRenShu, ShangTai, LiTai, DaJia.
    static QString countsSql(const controls::QueryFilterValues &values, const QString &businessDate);
};
