#pragma once

#include "controls/QueryWindow.h"

// "现抽明细查询": the item lines that carry cash draws (promoter's single and multiple draw, the
// order pusher's draw, the reservation clerks' draw split by their shares through
// dbo.DingFangXianChousAll), with footer sums of the first three.
class TfrmXianChouDetail : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmXianChouDetail(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString timeFilter() { return QStringLiteral("inputTimes"); }
    static QString rewardFilter() { return QStringLiteral("reward"); }
};
