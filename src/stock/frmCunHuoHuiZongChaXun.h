#pragma once

#include "controls/QueryWindow.h"

// "存货汇总": the movement of every stock item at one location (or all warehouses, all outlets)
// over a period: opening stock, received and returned, issued and given back, gains and losses,
// closing stock, grouped by goods category.
class TfrmCunHuoHuiZongChaXun : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmCunHuoHuiZongChaXun(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    static QString locationFilter() { return QStringLiteral("location"); }
    static QString beginFilter() { return QStringLiteral("begin"); }
    static QString endFilter() { return QStringLiteral("end"); }
    static QString summarySection() { return QStringLiteral("summary"); }
};
