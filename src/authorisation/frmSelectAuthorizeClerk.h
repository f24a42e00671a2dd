#pragma once

#include "authorisation/ManagerAuthorisationDialog.h"

struct AuthorizeOperation;

// "经理特权授权": a manager approves one privileged operation on a bill (`OperateType`, see
// AuthorizeOperations.h) by his password, his staff card (card mode) or, where the calling
// window leaves "选择" enabled, by being picked from the staff list; he must hold the
// operation's privilege column in `Clerk`. An approval is logged in AuthorizeLog (except for a
// free bill). Caller: set the box read-only in card mode, set OperateType, MasterID, RoomNo,
// Description, clear AuthorizeClerkName; show; on mrOk read AuthorizeClerkNo and
// AuthorizeClerkName.
class TfrmSelectAuthorizeClerk : public ManagerAuthorisationDialog
{
    Q_OBJECT

public:
    explicit TfrmSelectAuthorizeClerk(QWidget *parent = nullptr);

    // "选择": picks the approving manager from the staff list; he then replaces the password
    // or card for the rest of the dialog's life.
    void btnSelectClick();
    void btnOkClick() override;

    // What the caller sets before showing the dialog: the operation, the bill and room, the
    // description for the log, and whether the password box takes only a card (read-only). The
    // result name is cleared.
    void prepare(quint8 operateType, const QString &masterId, const QString &roomNo, const QString &description,
                 bool cardOnly);

    quint8 OperateType = 0;
    QString MasterID;
    QString RoomNo;
    QString Description;
    QString AuthorizeClerkName; // result: the approving manager's trimmed C_Name
    QString AuthorizeClerkNo;   // result: his trimmed C_No
    QString SelectedClerkNo;    // the picked manager's staff number; empty until one is picked

    QPushButton *btnSelect = nullptr; // "选择"

private:
    // Who is asking to approve, as a condition on Clerk: the picked manager, else the card or
    // the password in the box; empty when the box is empty.
    QString managerCondition() const;
    // Appends the approval to AuthorizeLog. Raises DbError.
    void logApproval(const AuthorizeOperation &operation, const QString &clerkNo, const QString &clerkName) const;
};
