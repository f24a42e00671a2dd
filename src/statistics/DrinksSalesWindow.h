#pragma once

#include "controls/QueryWindow.h"
#include "pickers/StaffLookupSource.h"

#include <memory>

// The drinks sales query of the running day or of a range of closed days
// (DrinksSalesStatements): the sales per item and price, the lines behind the chosen row, a pie
// of the money per report group and a ranking of the items by quantity or money. The main
// window runs RefreshCharts and then QuerySales before it shows the window (the opening steps);
// after that the current window's list waits for "&Q.查询", while the history window's order
// taker, department and the room kinds "KTV" and "酒吧" ask again at once. The charts follow
// the room kind and dates only, and are rebuilt by a click on "销售数量" or "消费金额".
class DrinksSalesWindow : public controls::QueryWindow
{
    Q_OBJECT

public:
    DrinksSalesWindow(bool history, QWidget *parent = nullptr);

    // `orderTaker` keeps the person picked for "落单人:" (history only).
    static controls::QueryWindowDescription describe(bool history,
                                                     std::shared_ptr<pickers::StaffChoice> orderTaker = std::make_shared<pickers::StaffChoice>());

    // The pie "酒水分类汇总" and then the ranking (not when the pie fails).
    void RefreshCharts();
    // The per-item list, and the lines of its first row.
    void QuerySales();
};
