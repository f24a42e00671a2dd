#pragma once

#include "controls/TouchDialog.h"

#include <QList>

class QLineEdit;
class QPushButton;

// "请输入数量": the digit pad on which a manager types a whole quantity, at most two digits at
// a time. The caller sets the largest quantity allowed (99 for an item, the rest of a package
// group for a component) and may preset the value; on mrOk it reads value().
class TfrmInputQuantity : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmInputQuantity(QWidget *parent = nullptr);

    int maximum() const { return m_maximum; }
    void setMaximum(int maximum) { m_maximum = maximum; }
    // The quantity the edit holds; 0 for an empty edit.
    int value() const;
    void setValue(int value);

    // A digit key: starts a new number on 0, else appends while fewer than two digits stand.
    void digitClick(const QString &digit);
    // "清除": the value becomes 0.
    void btnClearClick();
    // "&O.确定": refuses 0 and a value above the maximum, else closes with mrOk.
    void btnOkClick();

    QLineEdit *edtQuantity = nullptr;
    QList<QPushButton *> digitButtons; // "1" to "9", then "0"
    QPushButton *btnClear = nullptr;   // "清除"
    QPushButton *btnOk = nullptr;      // "&O.确定"
    QPushButton *btnCancel = nullptr;  // "&C.取消"

    static constexpr int kTypedDigits = 2;

private:
    int m_maximum = 99;
};
