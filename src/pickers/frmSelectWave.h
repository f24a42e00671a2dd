#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class GoodsCategoryTree;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// "货品选择": picks one stock good. At the left the category tree "货品类别", at the right the
// goods of every existing category, narrowed on the open list by the chosen node, by a part of
// the name typed into "货品名:" or of the mnemonic typed into "助记码:" (each replaces the
// narrowing before it); "&Q.查找" reads the list again with the typed parts. "选择(&S)" answers
// mrOk also with an empty list: the caller checks hasRows() before reading GoodsNo().
class TfrmSelectWave : public TouchDialog
{
    Q_OBJECT

public:
    // Builds the tree and opens the goods list; raises DbError when either cannot be read.
    explicit TfrmSelectWave(QWidget *parent = nullptr);

    static QString goodsListSql();

    // A click on a node: the group box names it and the list shows the node's branch.
    void tvHuoPinLeiBieClick(QTreeWidgetItem *node);
    // A key released in "货品名:" or "助记码:": a box holding text narrows the list to it.
    void edtWaveNameKeyUp();
    void edtInputCodeKeyUp();
    // "&Q.查找": the list read again with the typed name and mnemonic; the narrowing stays.
    void btnQueryClick();

    bool hasRows() const;
    // The current row's goods number ("HP_No") and name; empty without a row.
    QString GoodsNo() const;
    QString GoodsName() const;

    QGroupBox *gbHuoPinLeiBie = nullptr; // "货品类别"
    GoodsCategoryTree *tvHuoPinLeiBie = nullptr;
    QLineEdit *edtWaveName = nullptr;  // "货品名:"
    QLineEdit *edtInputCode = nullptr; // "助记码:"
    QPushButton *btnQuery = nullptr;   // "&Q.查找"
    db::Dataset *qryWave = nullptr;
    controls::ResultGrid *grdWave = nullptr;
    QPushButton *btnOk = nullptr;     // "选择(&S)"
    QPushButton *btnCancel = nullptr; // "返回(&C)"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString currentText(const QString &field) const;

    controls::GridEmptyText *m_emptyText = nullptr;
};
