#pragma once

#include "controls/QueryWindow.h"

// "营业利润分析": per closed day of a range, the gifts, the money received, the cost of the goods
// that left the warehouses and the gross profit (ProfitStatements), with a line chart of the
// range, four bars of the current day and a pie of that day's cost by goods category. Nothing
// runs at opening.
class TfrmQueryProfitsAnalyze : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryProfitsAnalyze(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();

    static const QString Dates;    // "开始日期:" / "结束日期:"
    static const QString Profits;  // the line chart of the day grid
    static const QString DayBars;  // the current day's four bars
    static const QString CostPie;  // the current day's cost by category
};
