#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The statement of the stored-wine totals: per storable drink, whole and opened bottles at the
// begin date, stored, re-stored, exchanged, taken and confiscated in the period, at the end
// date, and expired by the business date. Every part counts only valid lines; a part a drink
// has no line for is 0.
class StoreWineTotalStatement
{
public:
    struct Input
    {
        QDate begin;          // B
        QDate end;            // E
        QDate businessDate;   // T: lines expiring before it are expired
        QString barNo;        // PFS_No of the chosen bar; empty: every bar
        QString categoryNo;   // FT_No; empty: every category
        QString foodNo;       // FD_No; empty: every storable drink
        int openedCountMode = 0; // 0: opened bottles count by lines; else by their remainders
    };

    static QString sql(const Input &input);

    // The result's columns that carry a figure (the client-side filter hides drinks whose
    // figures are all 0).
    static const QStringList &figureFields();
};
