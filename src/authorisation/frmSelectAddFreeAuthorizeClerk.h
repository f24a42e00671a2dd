#pragma once

#include "authorisation/ManagerAuthorisationDialog.h"

// "提升赠送额授权": a manager with C_HasRights_TiShengZengSongQuanXian approves raising a
// room's gift limit by his password or, in card mode, his staff card. Caller: make the box
// editable in password mode (it is read-only as built); show; on mrOk read AuthorizeClerkNo
// and AuthorizeClerkName. Every other way out answers mrCancel with no manager. Nothing is
// logged here: the caller records the manager on the bill.
class TfrmSelectAddFreeAuthorizeClerk : public ManagerAuthorisationDialog
{
    Q_OBJECT

public:
    explicit TfrmSelectAddFreeAuthorizeClerk(QWidget *parent = nullptr);

    void btnOkClick() override;

    QString AuthorizeClerkNo;   // result: trimmed C_No
    QString AuthorizeClerkName; // result: C_Name as stored
};
