#pragma once

#include <QDate>
#include <QString>

// The statement of the stored-wine line query: every valid line with its drink, its card and
// the names of its storing, taking and confiscating bars; the filters add their conditions in
// a fixed order, then the lines are ordered by card.
class StoreWineDetailStatement
{
public:
    // Which lines the state choice keeps.
    enum class State { All, Taken, ExpiredNotTaken, NotExpiredNotTaken };
    // Which bottles the bottle choice keeps.
    enum class Bottle { All, Whole, Opened };

    struct Filter
    {
        QDate storedFrom, storedTo;   // either may be empty
        QDate takenFrom, takenTo;
        QString storeBarNo;           // PFS_No; empty: every bar
        QString takeBarNo;
        QString categoryNo;           // FT_No
        QString foodNo;               // FD_No
        QString storeTypeId;          // SWT_ID; empty: every type
        QString guestName;            // contained in SWM_GuestName
        Bottle bottle = Bottle::All;
        QString cardNo;               // SWM_No, exact
        State state = State::All;
        QDate businessDate;           // lines expiring before it are expired
        QString storeClerk;           // SW_StoreClerk, exact
    };

    // Every valid line, no condition.
    static QString all();
    static QString filtered(const Filter &filter);
};
