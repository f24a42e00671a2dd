#pragma once

#include "controls/QueryWindow.h"

// "花单查询": the flower orders of hostesses who have a team leader, per leader, room, bill,
// hostess and item: the count of lines bought, the quantity, the amount and the hostess's
// commission with its ratio to the amount.
class TfrmQueryFlower : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryFlower(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe();
    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString leaderFilter() { return QStringLiteral("leader"); }
    static QString promoterFilter() { return QStringLiteral("promoter"); }
};
