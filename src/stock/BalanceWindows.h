#pragma once

#include "controls/QueryWindow.h"
#include "stock/StockOverview.h"

// "分仓查询": the balance of every good at one place (or all warehouses, all outlets) up to a date.
class TfrmFenCangChaXun : public controls::QueryWindow
{
public:
    explicit TfrmFenCangChaXun(QWidget *parent = nullptr) : QueryWindow(describe(), parent) {}
    static controls::QueryWindowDescription describe();
};

// "存货一览查询": every good's balance at each warehouse and outlet side by side, and the total.
// The places are read once, when the window is made: its columns and its statement's sums.
class TfrmKuCunYiLanChaXun : public controls::QueryWindow
{
public:
    explicit TfrmKuCunYiLanChaXun(QWidget *parent = nullptr) : QueryWindow(describe(readPlaces()), parent) {}
    static controls::QueryWindowDescription describe(const QList<stock::OverviewPlace> &places);
    // The places of the venue; a failure is shown and leaves those read so far.
    static QList<stock::OverviewPlace> readPlaces();
};
