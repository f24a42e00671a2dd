#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class DepartmentTree;
class PinyinKeyboard;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace controls {
class ResultGrid;
}
namespace db {
class Dataset;
}

// "选择员工": the staff picker that many windows open to choose an in-service staff member. A
// department tree beside the staff list narrows it to a department; two pinyin boxes with touch
// letter keys narrow it by the pinyin of the name and of the stage name. The caller calls
// LoadClerkList before showing it and, on mrOk, reads the current row of `qryClerk` (C_No,
// C_Name, DA_ID, DA_CardID, DA_XingMing, Da_YiMing, DA_BuMenBianHao, CG_Name).
class TfrmSelectClerk : public TouchDialog
{
    Q_OBJECT

public:
    // Builds the department tree; raises DbError when it cannot be read.
    explicit TfrmSelectClerk(QWidget *parent = nullptr);

    // Opens the in-service staff list, narrowed by `ExtraWhere` (a condition such as
    // " And (C_CanReserveRoom=1) ", owned by the caller) when it is not empty. A list that
    // fails to open stays empty.
    void LoadClerkList(const QString &ExtraWhere);
    // The staff statement LoadClerkList runs.
    static QString clerkListSql(const QString &extraWhere);

    // Closes with mrOk when the list has a current row; does nothing otherwise.
    void btnOkClick();

    db::Dataset *qryClerk = nullptr;
    DepartmentTree *tvBuMen = nullptr;
    QLineEdit *edtXingMingPinYin = nullptr; // "姓名拼音"
    QLineEdit *edtYiMingPinYin = nullptr;   // "艺名拼音"
    PinyinKeyboard *keyboard = nullptr;
    controls::ResultGrid *grdClerk = nullptr;
    QPushButton *btnOk = nullptr;     // "&O.选择"
    QPushButton *btnCancel = nullptr; // "&C.取消"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void departmentClicked(QTreeWidgetItem *item);
    void applyPinyinFilter();
    void typeLetter(QChar letter);
    void deleteLetter();
    // The search box that has the focus in this window; nullptr when neither has it.
    QLineEdit *focusedSearchBox() const;
};
