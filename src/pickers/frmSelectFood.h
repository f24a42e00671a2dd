#pragma once

#include "controls/TouchDialog.h"
#include "pickers/ItemGroupTree.h"

#include <QString>

class QGroupBox;
class QPushButton;
class QTreeWidgetItem;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "菜品选择": picks one sale item in use from a tree of summary categories and item types. The
// caller shows it and, on mrOk, reads FD_No and FD_Name of `qryFoodList`'s current row
// (FoodNo(), FoodName(): empty when the list shown has no rows).
class TfrmSelectFood : public TouchDialog
{
    Q_OBJECT

public:
    // The record of one tree node: FDS_ID of a category, FT_No of an item type; empty on "全部菜品".
    using NodeRec = ItemGroupRec;

    // Builds the tree (raises DbError when the categories or types cannot be read) and opens
    // every item in use.
    explicit TfrmSelectFood(QWidget *parent = nullptr);

    static QString foodListSql();

    // A click on a node: the group box names it and the list shows its items.
    void tvFoodTypeClick(QTreeWidgetItem *node);
    // "&O确认" and a double click on a row: mrOk, also with an empty list.
    void btnOkClick();

    QString FoodNo() const;
    QString FoodName() const;
    const NodeRec *record(const QTreeWidgetItem *node) const;

    QGroupBox *gbFoodType = nullptr; // "菜品类别"
    ItemGroupTree *tvFoodType = nullptr;
    db::Dataset *qryFoodList = nullptr;
    controls::ResultGrid *grdFoodList = nullptr;
    QPushButton *btnOk = nullptr;     // "&O确认"
    QPushButton *btnCancel = nullptr; // "&C取消"

private:
    QString currentText(const QString &field) const;
};
