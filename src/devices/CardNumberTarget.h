#pragma once

#include <QString>

// A window that takes staff-card numbers from the reader while it is the active window: the
// manager-authorisation dialogs (the card is the approving manager's credential) and the
// internal-fee refund window (the card finds a staff member). The card dispatch finds the
// window through its form variable in the WindowRegistry, so the window must be recorded there
// under its class name while it is open (WindowRegistry::showModal or a FormVariableScope).
class CardNumberTarget
{
public:
    virtual ~CardNumberTarget() = default;

    // The card number the window holds now: the text of an authorisation dialog's password
    // box `edtPassWord`, the refund window's `CardNo`.
    virtual QString heldCardNo() const = 0;
    // Keeps a new card number where heldCardNo reads it.
    virtual void holdCardNo(const QString &cardNo) = 0;
    // Looks up and shows who owns the card: `ShowCardHolder` of the authorisation dialogs,
    // `FindStaffByCard` of the refund window. May raise a database error.
    virtual void showCardOwner(const QString &cardNo) = 0;
    // Makes the password box read-only, so that only the reader fills it (authorisation
    // dialogs); windows without a password box leave it empty.
    virtual void lockCardEntry() {}
};
