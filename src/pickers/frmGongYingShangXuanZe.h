#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// "选择供货商": picks one supplier. "&Q.查找" narrows the open list to the suppliers whose name,
// mnemonic and contact's mobile begin with what "供货商名称:", "助记码:" and "联系人:" hold (the
// boxes left empty narrow nothing). "选择(&S)" answers mrOk also with an empty list: the caller
// checks hasRows() before reading SupplierId().
class TfrmGongYingShangXuanZe : public TouchDialog
{
    Q_OBJECT

public:
    // Opens every supplier (a list that cannot be read stays empty, as OpenQuerySafe leaves it).
    explicit TfrmGongYingShangXuanZe(QWidget *parent = nullptr);

    void btnQueryClick();

    bool hasRows() const;
    // GYS_ID of the current row; empty without a row.
    QString SupplierId() const;

    QLineEdit *edtWaveName = nullptr;  // "供货商名称:"
    QLineEdit *edtInputCode = nullptr; // "助记码:"
    QLineEdit *edtTelNo = nullptr;     // "联系人:" (the contact's mobile)
    QPushButton *btnQuery = nullptr;   // "&Q.查找"
    db::Dataset *qryGongYingShang = nullptr;
    controls::ResultGrid *grdGongYingShang = nullptr;
    QPushButton *btnOk = nullptr;     // "选择(&S)"
    QPushButton *btnCancel = nullptr; // "返回(&C)"

private:
    controls::GridEmptyText *m_emptyText = nullptr;
};
