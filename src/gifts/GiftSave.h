#pragma once

#include "gifts/GiftSaveInput.h"

class TSysset;

// The save behind the gift entry's "确认赠送": the bill's state at save time, the stored-wine
// allowance, the gift rules of every line, the rows of every line, the gift notices and the
// bill's re-summed money, all in one write transaction on the shared connection. It lands
// whole or not at all: a failed rule, a refused state or a database error rolls everything
// back, writes and queues nothing, and hands back the message to show with the lines untouched.
// The save's group number is drawn before the transaction and stays used either way.
class GiftSave
{
public:
    explicit GiftSave(TSysset &sysset);

    // Nothing happens for an empty list (not saved, no message).
    GiftSaveOutcome save(const GiftSaveInput &input);

private:
    // Takes the bill's row and the rows of the manager and the reservation salesman for the rest
    // of the transaction (SQL Server's update locks). Raises db::DbError.
    void lockBillAndManagers(const GiftSaveInput &input);
    // The refusal of a bill that is not in use or is locked at save time; empty when it may be given on.
    QString checkBillState(const GiftSaveInput &input);
    // The refusal of a stored-wine gift worth more than the manager's allowance left.
    QString checkStoredWineAllowance(const GiftSaveInput &input);
    // Applies the rules to each line and writes it; answers the first failed rule's message.
    QString saveLines(const GiftSaveInput &input, int inputGroupId);

    TSysset &m_sysset;
};
