#pragma once

#include "controls/QueryWindow.h"

// "钻石排行": diamond quantities per promoter, ranked highest or lowest first, with a paged bar
// chart (DiamondStatements::ranking).
class TfrmZuanShiPaiHang : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmZuanShiPaiHang(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString departmentFilter() { return QStringLiteral("department"); }
    static QString itemFilter() { return QStringLiteral("diamond"); }
    static QString orderFilter() { return QStringLiteral("order"); }
    static QString countFilter() { return QStringLiteral("showCount"); }
    static QString chartSection() { return QStringLiteral("chart"); }
};
