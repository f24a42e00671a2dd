#pragma once

#include "controls/QueryWindow.h"

// "业务提成": for a range of closed days, each reservation clerk's performance, commission and
// base pay by his own scheme, grouped under his performance owner with the group's commission
// (BusinessCommissionStatements). Pressing a clerk lists the bills behind his performance by
// shares; pressing a group row empties that list.
class TfrmYeWuTiCheng : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmYeWuTiCheng(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    static QString summarySection() { return QStringLiteral("summary"); }
    static QString detailSection() { return QStringLiteral("detail"); }
    static QString schemeFilter() { return QStringLiteral("scheme"); }
    static QString dateFilter() { return QStringLiteral("dates"); }

    // A press on the summary at `level` (0 a group row, 1 a clerk's row) and dataset `row`.
    void LoadClerkDetail(int level, int row);
};
