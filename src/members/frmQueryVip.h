#pragma once

#include "controls/QueryWindow.h"

// "会员查询": the member cards with their ledger totals, balances, points and last visit as of
// a period's end, filtered by card data, sale data, amounts, expiry, absence and birthday; from
// the list the member card view, SMS to one member or to the whole list, and the export.
class TfrmQueryVip : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryVip(QWidget *parent = nullptr) : QueryWindow(describe(), parent) {}
    static controls::QueryWindowDescription describe();

    // The list's statement for the filters (puts GetKZ_GQ in place first). Raises
    // QueryInputError for a lone birthday box or an own-members operator without a file id.
    static QString statement(const controls::QueryFilterValues &values, const controls::QueryContext &context);
};
