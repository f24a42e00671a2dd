#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class QLineEdit;
class QPushButton;
class TNumericEdit;

// "修改提成业绩": overwrites the performance amount MT_TiChengJinE of one bill (the base of its
// reservation salesmen's commission) until the bill's performance is recomputed. The caller
// fills it from its current row with LoadRow, shows it, and on mrOk reopens its query at the
// same row. No right or authorisation is needed.
class TfrmModifyTiCheng : public TouchDialog
{
    Q_OBJECT

public:
    explicit TfrmModifyTiCheng(QWidget *parent = nullptr);

    // The bill, whether it is in His_Master (its date is not the business date) and the row's
    // room, salesman, 返房人 and amount (shown as a whole number).
    void LoadRow(const QString &masterId, bool isHistory, const QString &roomNo, const QString &reserveClerk,
                 const QString &rewardClerk, double amount);

    // "&O.确定": writes the amount and closes with mrOk. An empty box, a bill gone since the
    // query or a database error shows a message and keeps the window open, the bill unchanged.
    void btnOkClick();

    QLineEdit *edtRoomNo = nullptr;          // "房台号:"
    QLineEdit *edtReserveClerk = nullptr;    // "订房经理:"
    QLineEdit *edtRewardClerk = nullptr;     // "返房人:"
    TNumericEdit *edtTiChengJinE = nullptr;  // "提成业绩:" in the group "修改提成"
    QPushButton *btnOk = nullptr;            // "&O.确定"
    QPushButton *btnCancel = nullptr;        // "&C.取消"

private:
    QString m_masterId;
    bool m_isHistory = false;
};
