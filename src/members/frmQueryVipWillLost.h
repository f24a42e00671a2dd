#pragma once

#include "controls/QueryWindow.h"

// "会员流失查询": issued cards at risk of being lost, by low balance, few visits, few points or a
// long absence as of the business date (each limit only when not 0); from the list the member
// card view, its sent messages, an SMS to one member or to the whole list, and the export.
class TfrmQueryVipWillLost : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryVipWillLost(QWidget *parent = nullptr) : QueryWindow(describe(), parent) {}
    static controls::QueryWindowDescription describe();

    static QString statement(const controls::QueryFilterValues &values, const controls::QueryContext &context);
};
