#pragma once

#include "controls/TouchDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StaffLookupBox;

// "修改订房人": changes who earns the commission on one bill — the reservation salesman (定位人),
// the 带房人, the 返房人 — and whether the room was reserved, with a manager's approval when
// the system parameter ReserveClerkChangeMode asks for one, keeping the bill's salesman rows and
// shares in step. Caller: create, set IsHistory (the row's date is not the business date), call
// LoadReserveInfo(bill id), show; on mrOk reopen the query at the same row.
class TfrmModifyReserveClerk : public TouchDialog
{
    Q_OBJECT

public:
    // Opens the three staff lists.
    explicit TfrmModifyReserveClerk(QWidget *parent = nullptr);

    // Reads the bill from His_Master or Master and fills the boxes and the kept values; a bill
    // that is not there leaves them empty.
    void LoadReserveInfo(const QString &MasterID);

    // The drop-down of a box closed with list row `row` taken, or with none (-1).
    void edtCheckInClerkCloseUp(int row);
    void edtLeaderClerkNameCloseUp(int row);
    void edtRewardClerkCloseUp(int row);
    // The box was left.
    void edtCheckInClerkExit();
    void edtLeaderClerkNameExit();
    void edtRewardClerkExit();
    // "..." of a box: the salesman picker, or the staff picker of leaders / of 返房人 staff.
    void btnCheckInClerkClick();
    void btnLeaderClerkClick();
    void btnRewardClerkClick();

    // "&O.确定": the approvals the change needs, then the bill and its salesman rows in one
    // transaction, and mrOk. A refused approval or a database error keeps the window open with
    // nothing written.
    void btnOkClick();

    // The values kept for the save.
    QString salesmanNo() const { return m_salesmanNo; }
    QString leaderNo() const { return m_leaderNo; }
    QString rewardNo() const { return m_rewardNo; }

    bool IsHistory = false;

    QLineEdit *edtRoomNo = nullptr;
    QLabel *lblCheckInClerk = nullptr;       // "定位人:", red for a name that is no salesman's
    StaffLookupBox *edtCheckInClerk = nullptr;
    QLineEdit *edtCheckInClerkGroup = nullptr; // "组/部门:"
    StaffLookupBox *edtLeaderClerkName = nullptr; // "带房人:"
    StaffLookupBox *edtRewardClerk = nullptr;     // "返房人:"
    QRadioButton *rbReserve = nullptr;            // "有预订"
    QRadioButton *rbNotReserve = nullptr;         // "散客"
    QPushButton *btnOk = nullptr;                 // "&O.确定"
    QPushButton *btnCancel = nullptr;             // "&C.取消"

private:
    void setSalesmanKnown(bool known);
    // Keeps the staff member of a list row (or nothing for -1) for a box without a group.
    void takeStaff(StaffLookupBox *box, int row, QString &keptNo);
    // The staff picker with an extra condition; OK keeps the picked number and shows the name,
    // Cancel empties both.
    void pickStaff(StaffLookupBox *box, const QString &extraWhere, QString &keptNo);
    // Asks a manager to approve the change (operation 7); answers whether one did.
    bool authorised(const QString &description, bool selectEnabled, bool setSelect);

    QString m_masterId;
    QString m_loadedSalesmanName;
    QString m_salesmanNo;
    QString m_salesmanName;
    QString m_loadedRewardNo;
    QString m_rewardNo;
    QString m_loadedRewardName;
    QString m_leaderNo;
    bool m_loadedReserved = false;
};
