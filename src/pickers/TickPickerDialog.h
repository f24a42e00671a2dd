#pragma once

#include "controls/TouchDialog.h"

#include <QList>
#include <QStringList>

class QGroupBox;
class QPushButton;
class TickList;

// The frame of the multi-select pickers: a chooser at the left (given by the picker), the group
// box of the tick list at the right, and "&O确认" (mrOk), "&C取消", "&A全选", "&N全不选" under
// them. The caller reads tickedRows() after an OK.
class TickPickerDialog : public TouchDialog
{
    Q_OBJECT

public:
    QList<QStringList> tickedRows() const;

    void btnSelectAllClick();
    void btnSelectNoneClick();

    QGroupBox *gbList = nullptr;
    TickList *lstItems = nullptr;
    QPushButton *btnOk = nullptr;         // "&O确认"
    QPushButton *btnCancel = nullptr;     // "&C取消"
    QPushButton *btnSelectAll = nullptr;  // "&A全选"
    QPushButton *btnSelectNone = nullptr; // "&N全不选"

protected:
    TickPickerDialog(const QString &listCaption, const QStringList &captions, const QList<int> &widths, QWidget *parent);
    // Puts the chooser at the left of the list (called once by the picker's constructor).
    void setChooser(QWidget *chooser);

private:
    class QHBoxLayout *m_body = nullptr;
};
