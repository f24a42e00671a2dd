#pragma once

#include "controls/QueryWindow.h"

namespace db {
class Connection;
}

// "会员汇总查询": one measure of the issued, normal cards (count, balances, top-ups, card use)
// per card type with each type's share of the whole, as a grid and a bar chart, optionally for
// the cards sold in a date range.
class TfrmQueryVipTotal : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryVipTotal(QWidget *parent = nullptr) : QueryWindow(describe(), parent) {}
    static controls::QueryWindowDescription describe();

    // The measure's whole T over the counted cards, typeless ones included, taken whole.
    static int total(db::Connection &connection, const controls::QueryFilterValues &values, const QString &businessDate);
    // The per-type statement; raises QueryStopped when T is 0.
    static QString statement(const controls::QueryFilterValues &values, const controls::QueryContext &context);
};
