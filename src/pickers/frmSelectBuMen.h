#pragma once

#include "controls/TouchDialog.h"

class DepartmentTree;
class QPushButton;
struct TMyRec;

// "部门选择": the department picker. On mrOk the caller reads the record of the selected node
// (selectedDepartment()); an empty BM_No (the root "全部员工") means all departments.
class TfrmSelectBuMen : public TouchDialog
{
    Q_OBJECT

public:
    // Builds the department tree; raises DbError when it cannot be read.
    explicit TfrmSelectBuMen(QWidget *parent = nullptr);

    // Closes with mrOk when a node is selected, else asks for one.
    void btnSelectClick();

    // The record of the selected node; nullptr when none is selected.
    const TMyRec *selectedDepartment() const;

    DepartmentTree *tvBuMen = nullptr;
    QPushButton *btnSelect = nullptr; // "选择(&S)"
    QPushButton *btnReturn = nullptr; // "返回(&C)"
};
