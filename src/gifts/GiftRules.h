#pragma once

#include "gifts/GiftSaveFigures.h"
#include "gifts/GiftSaveInput.h"

#include <QString>

class FirstRow;
class TSysset;

// The manager in whose name a line that passed the rules is written.
struct GiftLineBooking
{
    QString GiftClerkNo;
    QString GiftClerkName;
    bool LinkedStoredWine = false; // a stored-wine gift of an item linked to top-ups
};

// The gift level and level set a line is written with.
struct GiftLineLevel
{
    int LevelID = 0;
    int LevelSetID = 0;
};

// The gift rules of one save: the level rules L1-L9 of a manager bound to a gift level and the
// money rules M1-M3 of a manager gift, applied to one line at a time. Every read goes through
// the save's connection, so the lines written earlier in the same save count.
class GiftRules
{
public:
    GiftRules(TSysset &sysset, const GiftSaveInput &input, const GiftSaveFigures &figures);

    // Checks a line that is not a package component; answers the failed rule's message, or
    // empty when it passes, with `booking` set to the manager it is written for.
    QString check(const TFolioRec &line, int lineMoney, GiftLineBooking &booking);
    // The level of `foodNo` for the manager a line is written for; `level` keeps its values
    // when the item is in no level of that manager.
    void readLineLevel(const QString &giftClerkNo, const QString &foodNo, GiftLineLevel &level);

private:
    QString checkLevel(const TFolioRec &line, GiftLineBooking &booking);
    QString checkReservation(const FirstRow &levelRow);
    QString checkCounts(const TFolioRec &line, const FirstRow &levelRow);
    QString checkMoney(const TFolioRec &line, int lineMoney, const GiftLineBooking &booking);
    // The "FreedCount" sum of a count query; 0 when empty.
    int countOf(const QString &sql);
    bool managerGift() const { return m_input.Mode == GiftMode::Manager; }

    TSysset &m_sysset;
    const GiftSaveInput &m_input;
    const GiftSaveFigures &m_figures;
    QString m_manager; // quoted FreeClerkNo
    QString m_bill;    // quoted MasterID
};
