#pragma once

#include "gifts/GiftRules.h"
#include "gifts/GiftSaveFigures.h"
#include "gifts/GiftSaveInput.h"

#include <QString>

class TSysset;

// Writes the rows of the lines of one gift save: the gift line on the bill, then for a manager
// gift the day and month sums of the manager it is booked to and the drink-gift monitors'
// messages, for a stored-wine gift the manager's account row and recomputed month allowance;
// after the last line the notice to the managers who receive gift notices. Runs inside the
// save's transaction. Raises db::DbError.
class GiftLineWriter
{
public:
    GiftLineWriter(TSysset &sysset, const GiftSaveInput &input, const GiftSaveFigures &figures, int inputGroupId);

    void write(const TFolioRec &line, int lineMoney, const GiftLineBooking &booking, const GiftLineLevel &level);
    // One message per manager with gift notices and a mobile number, naming every line written.
    void queueEndNotice();

private:
    void insertFolioLine(const TFolioRec &line, const GiftLineBooking &booking, const GiftLineLevel &level);
    void addToManagerSums(int lineMoney, const GiftLineBooking &booking);
    void queueMonitorMessages(const TFolioRec &line);
    void insertStoredWineRow(const TFolioRec &line, const GiftLineBooking &booking);

    TSysset &m_sysset;
    const GiftSaveInput &m_input;
    const GiftSaveFigures &m_figures;
    int m_inputGroupId;
    QString m_notice; // "项目:…数量:…;项目:…数量:…"
};
