#pragma once

#include "controls/QueryWindow.h"

// "历史落单查询": every flower-order line of the current and the closed bills with the commission
// of each role, grouped by the hostess's department. Returned quantities are netted unless
// "显示退单" is ticked, which lists the lines as stored with the returns marked "退". A line
// shows only once settled inside the settle time window.
class TfrmQueryHuaDanDetail : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryHuaDanDetail(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    static QString gridSection() { return QStringLiteral("lines"); }
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString departmentFilter() { return QStringLiteral("department"); }
    static QString settleClerkFilter() { return QStringLiteral("settleClerk"); }
    static QString promoterFilter() { return QStringLiteral("promoter"); }
    static QString inputClerkFilter() { return QStringLiteral("inputClerk"); }
    static QString inputTimeFilter() { return QStringLiteral("inputTimes"); }
    static QString settleTimeFilter() { return QStringLiteral("settleTimes"); }
    static QString returnsFilter() { return QStringLiteral("returns"); }
};
