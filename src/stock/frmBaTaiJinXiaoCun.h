#pragma once

#include "controls/QueryWindow.h"

// "吧台进销存": the bar's purchase, sales and stock per stock item for one outlet or all output
// points: the business day from its open bills, or a range of closed days from the stored
// bar-sales documents.
class TfrmBaTaiJinXiaoCun : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmBaTaiJinXiaoCun(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    static QString outletFilter() { return QStringLiteral("outlet"); }
    static QString modeFilter() { return QStringLiteral("mode"); }
    static QString datesFilter() { return QStringLiteral("dates"); }
};
