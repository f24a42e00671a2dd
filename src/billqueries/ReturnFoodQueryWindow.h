#pragma once

#include "controls/QueryWindow.h"

// The returned-item query of one business day, current or closed (ReturnFoodStatements): the
// upper grid "本日退单汇总" lists each bill with returns, the lower grid "本日退单明细" the
// returned lines of the bill chosen above. The query runs at open; nothing is exported or printed.
class ReturnFoodQueryWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    ReturnFoodQueryWindow(bool history, QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe(bool history);
};
