#pragma once

#include "controls/QueryWindow.h"

#include <QString>

// "模特投诉查询": the complaints about hostesses and models over a date range, counted per group
// ("分组汇总") and per person ("上台排行", all persons or those of the current group), and for the
// current person her photo and her complaints ("上台明细").
class TfrmQueryGongGuanTouSu : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryGongGuanTouSu(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // " And (GGTSD_Date>='…') And (GGTSD_Date<='…')" for the boxes holding a date; a date partly
    // typed raises controls::QueryInputError.
    static QString complaintDates(const controls::QueryFilterValues &values);
    // The groups with complaints in the range (BM_No, BM_Name, TSCS).
    static QString groupsSql(const QString &dates);
    // The persons with complaints (DA_ID, DA_XingMing, DA_YiMing, BM_Name, TSCS); with a group
    // code only the persons whose own department it is.
    static QString personsSql(const QString &dates, const QString &groupNo = {}, bool withinGroup = false);
    // The person's complaints, in the server's order.
    static QString complaintsSql(const QString &staffId, const QString &dates);
    static QString photoSql(const QString &staffId);
};
