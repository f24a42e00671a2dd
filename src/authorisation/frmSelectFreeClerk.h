#pragma once

#include "authorisation/ManagerAuthorisationDialog.h"

// "赠送经理授权": the manager who gives items away on a room's bill proves who he is by his
// password or, in card mode, his staff card, and chooses the kind of gift: "&O.确定赠送" a
// manager gift (mrOk), "&O.赠送存酒" a stored-wine gift (mrStoredWineGift). Caller: make the box
// read-only in card mode (TSysset::IsCardAuthorizeMode) and editable otherwise; show; on mrOk or
// mrStoredWineGift read the four results. "&C.取消" and every other way out answer mrCancel.
class TfrmSelectFreeClerk : public ManagerAuthorisationDialog
{
    Q_OBJECT

public:
    static constexpr int mrStoredWineGift = 6;

    explicit TfrmSelectFreeClerk(QWidget *parent = nullptr);

    // "&O.确定赠送" and "&O.赠送存酒": look the manager up and close with the button's result
    // when he may give; a blank entry does nothing.
    void btnOkClick() override;
    void btnZengSongCunJiuClick();

    // The statement that finds the manager of an entry: by staff card in card mode, else by
    // password.
    static QString clerkSql(const QString &entered, bool byCard);

    // Results, set by the first row found (also when that manager may not give).
    QString FreeClerkNo;          // trimmed C_No
    QString FreeClerkName;        // C_Name as stored
    bool LimitFreeLevel = false;  // C_IfLimitFreeLevel ≠ 0: only the items of his gift level
    bool LimitRoomRegion = false; // C_IfLimitRoomRegion ≠ 0: only the rooms listed for him

    QPushButton *btnSave = nullptr;           // "&O.确定赠送" (the base's btnOk)
    QPushButton *btnZengSongCunJiu = nullptr; // "&O.赠送存酒"

protected:
    // A card is found by either of the personnel file's two card numbers.
    QString cardHolderSql(const QString &cardNo) const override;

private:
    void confirm(int result);
};
