#pragma once

#include "controls/QueryWindow.h"

#include <QDate>

// "公关上台统计分析": for one month a row per hostess with her days present and not, her tables
// and trials, and for each day her presence and that day's tables ("1/2").
class TfrmGongGuanShangTaiTongJi : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmGongGuanShangTaiTongJi(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    struct Filters
    {
        QDate month; // its first day
        QString departmentCode;
        QString staffNumber; // DA_YuanGongBianHao, exact
        QString planId;      // GGTMP_ID; empty for all plans
    };
    // The sheet; "未到" counts the days up to the business date in its own month.
    static QString sheetSql(const Filters &filters, const QDate &businessDate);
};
