#pragma once

#include "pickers/TickPickerDialog.h"

class QGroupBox;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "菜品选择" for several items at once: the item types at the left ("菜品类别"), the items in
// use of the current type at the right with a tick box each. Moving to another type lists its
// items unticked. After mrOk the caller reads tickedRows(): code, name, price (whole).
// (The single-choice picker of the same caption is TfrmSelectFood.)
class TfrmBatSelectFood : public TickPickerDialog
{
    Q_OBJECT

public:
    // Lists the item types (a list that cannot be read leaves the window empty) and the items
    // of the first type.
    explicit TfrmBatSelectFood(QWidget *parent = nullptr);

    // Lists the items in use of the current item type, unticked. Raises DbError.
    void ListFoodsOfCurrentType();

    QGroupBox *gbFoodType = nullptr; // "菜品类别"
    db::Dataset *qryFoodType = nullptr;
    controls::ResultGrid *grdFoodType = nullptr;
};
