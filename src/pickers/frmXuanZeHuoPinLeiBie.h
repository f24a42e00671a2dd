#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class GoodsCategoryTree;
class QGroupBox;
class QPushButton;
class QTreeWidgetItem;

// "选择货品类别": picks one goods category from the category tree. "选择(&S)" with a node chosen
// answers mrOk with the node's path ("..\全部类别\酒水\啤酒") and code (empty for the root:
// no category); without a chosen node it does nothing.
class TfrmXuanZeHuoPinLeiBie : public TouchDialog
{
    Q_OBJECT

public:
    // Builds the tree; raises DbError when it cannot be read.
    explicit TfrmXuanZeHuoPinLeiBie(QWidget *parent = nullptr);

    void btnOkClick();

    // The path shown in a caller's "货品类:" box: "..\" then the names from the root down to
    // `node`, separated by "\".
    static QString categoryPath(const QTreeWidgetItem *node);

    QString CategoryPath; // set by "选择(&S)"
    QString CategoryCode; // HPLB_ID of the chosen node; empty for "全部类别"

    QGroupBox *gbHuoPinLeiBie = nullptr; // "货品类别"
    GoodsCategoryTree *tvHuoPinLeiBie = nullptr;
    QPushButton *btnOk = nullptr;     // "选择(&S)"
    QPushButton *btnCancel = nullptr; // "返回(&C)"
};
