#pragma once

#include "controls/QueryWindow.h"

// "钻石汇总": diamond quantities per business date, a column and a bar series per department of
// the promoters whose total is above 0 (DiamondStatements::summary).
class TfrmZuanShiHuiZong : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmZuanShiHuiZong(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString itemFilter() { return QStringLiteral("diamond"); }
    static QString countFilter() { return QStringLiteral("showCount"); }
    static QString chartSection() { return QStringLiteral("chart"); }
};
