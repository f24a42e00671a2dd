#pragma once

#include <QString>

class QWidget;

// The bill a manager gift is given on, as the bill viewer holds it.
struct ManagerGiftBill
{
    QString MasterID;
    QString RoomNo;
    QString PriceID;     // MT_PriceID
    QString PrintLocate; // the room's R_PrintLocate
    double DisRate = 1.0; // MT_DisRate
    QString ReserveClerkNo;
    QString ReserveClerkName;
};

// The bill viewer's "&F.经理赠送": on a bill in use, the gift manager authorises himself
// (TfrmSelectFreeClerk, its box read-only in card mode) and chooses a manager gift or a
// stored-wine gift; a manager limited to his rooms needs this room among them; then the gift
// entry opens on the bill. Answers true when the gift entry closed with mrOk: the caller shows
// the bill again.
bool RunManagerGift(const ManagerGiftBill &bill, QWidget *owner);
