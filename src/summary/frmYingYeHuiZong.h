#pragma once

#include "controls/QueryWindow.h"

// "营业汇总查询": the bills of a date range, one row per bill with its facts and its money broken
// down into columns that follow the data (consumption by report category and separately counted
// item, pay ways, gifts, flowers, member-card figures, performance, invoices), laid out in bands
// from the aliases of its columns. From a row the manager opens the bill, its invoices, the
// change of reservation salesman or of the performance amount and the bill's authorisation log,
// and recomputes the performance of the range. The window is a description on the shared query
// window; its rows are made by BuildSummaryFilter and QueryBusinessSummary.
class TfrmYingYeHuiZong : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmYingYeHuiZong(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    // The rows of one query from the filter bar; raises controls::QueryInputError for a time box
    // that cannot be read and db::DbError from the statements.
    static controls::QueryRows Fetch(const controls::QueryFilterValues &values, const controls::QueryContext &context);
    // The width of a column by its caption: 单号 70, 订房人 100, 时长 70, 日期 65, 开台 and 离台 55,
    // any other 50.
    static int ColumnWidth(const QString &caption);
};
