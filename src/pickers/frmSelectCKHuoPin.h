#pragma once

#include "pickers/TickPickerDialog.h"

class GoodsCategoryTree;
class QGroupBox;
class QTreeWidgetItem;

// "货品选择": stock goods picked several at a time. At the left the category tree "货品类别";
// a click on a node lists the goods of its whole branch (the root: every good) at the right,
// unticked. After mrOk the caller reads tickedRows(): number, name, category, brand, unit, size.
class TfrmSelectCKHuoPin : public TickPickerDialog
{
    Q_OBJECT

public:
    // Builds the category tree (raises DbError when it cannot be read); the list stays empty
    // until a node is clicked.
    explicit TfrmSelectCKHuoPin(QWidget *parent = nullptr);

    // A click on a node: the list's group box names it and the list shows its branch's goods.
    // Raises DbError.
    void tvHuoPinLeiBieClick(QTreeWidgetItem *node);

    static QString goodsListSql();

    QGroupBox *gbHuoPinLeiBie = nullptr; // "货品类别"
    GoodsCategoryTree *tvHuoPinLeiBie = nullptr;
};
