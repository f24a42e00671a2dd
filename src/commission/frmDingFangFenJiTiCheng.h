#pragma once

#include "controls/QueryWindow.h"

// "业务订房分级提成": per reservation clerk and bill, the commission on the clerk's share of the
// commissionable item lines at the item's percentage for the clerk's tier
// (tieredItemCommissionStatement), grouped by clerk. No ribbon button opens it; it is reached by
// its class name through the window registry.
class TfrmDingFangFenJiTiCheng : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmDingFangFenJiTiCheng(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    static QString gridSection() { return QStringLiteral("reservations"); }
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString inputTimeFilter() { return QStringLiteral("inputTimes"); }
    static QString checkInTimeFilter() { return QStringLiteral("checkInTimes"); }
    static QString clerkFilter() { return QStringLiteral("clerk"); }
    static QString departmentFilter() { return QStringLiteral("department"); }
    static QString schemeFilter() { return QStringLiteral("scheme"); }
    static QString basisFilter() { return QStringLiteral("basis"); }
};
