#pragma once

#include "gifts/FolioRec.h"

#include <QList>
#include <QString>

// The two ways the gift entry gives items away.
enum class GiftMode {
    Manager = 1,    // charged against the manager's money and count limits
    StoredWine = 2, // charged against the manager's stored-wine gift allowance
};

// What the gift entry hands to the gift save on "确认赠送".
struct GiftSaveInput
{
    GiftMode Mode = GiftMode::Manager;
    QString MasterID;
    QString RoomNo;
    QString FreeClerkNo; // the authorised gift manager
    QString FreeClerkName;
    QString ReserveClerkNo; // the bill's reservation salesman (empty when typed in by hand)
    QString ReserveClerkName;
    int PanelMoney = 0; // the money panel's whole amount, checked against the stored-wine allowance
    QList<TFolioRec> Lines;
};

// How a save ended: everything written, or nothing written and the message to show (a rule's
// message, the state or allowance refusal, or a database error's text).
struct GiftSaveOutcome
{
    bool Saved = false;
    QString Message;
    int InputGroupID = 0; // drawn for the save and used even when it did not land
};
