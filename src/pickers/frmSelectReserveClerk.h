#pragma once

#include "controls/TouchDialog.h"

class DepartmentTree;
class PinyinKeyboard;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace controls {
class GridEmptyText;
class ResultGrid;
}
namespace db {
class Dataset;
}

// "选择订房人": the picker of reservation salesmen (in-service staff who may reserve rooms). A
// department tree narrows the list to a department and those below it; the pinyin box with
// touch letter keys narrows it by the pinyin of the name. On mrOk the caller reads C_No, C_Name
// and CG_Name of the current row of `qryReserveClerk`.
class TfrmSelectReserveClerk : public TouchDialog
{
    Q_OBJECT

public:
    // Builds the tree (raises DbError when it cannot be read) and opens the list.
    explicit TfrmSelectReserveClerk(QWidget *parent = nullptr);

    static QString reserveClerkListSql();

    // "&O.选择", a double click or Enter in the list: mrOk when the list has a current row.
    void btnOkClick();
    // A click on a department node: empties the pinyin box and shows that department's staff.
    void departmentClicked(QTreeWidgetItem *item);
    // Filters the list by the pinyin box; an empty box shows everyone.
    void applyPinyinFilter();

    db::Dataset *qryReserveClerk = nullptr;
    DepartmentTree *tvBuMen = nullptr;
    QLineEdit *edtInputCode = nullptr; // "姓名拼音"
    PinyinKeyboard *keyboard = nullptr;
    controls::ResultGrid *grdReserveClerk = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无订房人"
    QPushButton *btnOk = nullptr;                 // "&O.选择"
    QPushButton *btnCancel = nullptr;             // "&C.取消"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typeLetter(QChar letter);
    void deleteLetter();
};
