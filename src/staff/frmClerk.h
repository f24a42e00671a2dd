#pragma once

#include "controls/QueryWindow.h"

class PersonnelFieldForm;
class QComboBox;

// "员工设置": the rights review. The staff with rights (`Clerk`) of one department (exactly that
// department) and personnel status, the current one's rights and limits in a record form, and
// the rooms and drink items that person is limited to. Nothing is written: what is typed in the
// form stays there until the window closes.
class TfrmClerk : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmClerk(QWidget *parent = nullptr);
    static controls::QueryWindowDescription describe();

    // The list's statement for the status choice and the department code ("" for all).
    static QString listSql(const QString &statusCode, const QString &departmentCode);

    // The record form of the current row, and its credit-back box "反充给:".
    PersonnelFieldForm *form() const;
    QComboBox *creditBackBox() const;
};
