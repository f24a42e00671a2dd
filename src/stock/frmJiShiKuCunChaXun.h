#pragma once

#include "controls/QueryWindow.h"

// "吧台即时库存查询": the stock of one output point before today, what came in and went out today,
// today's gains and losses and the stock now, per stock item. No ribbon button opens it; it is
// opened by its class name.
class TfrmJiShiKuCunChaXun : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmJiShiKuCunChaXun(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    static QString outletFilter() { return QStringLiteral("outlet"); }
};
