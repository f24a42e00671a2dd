#pragma once

#include <QString>

// The pair of tables one bill lives in: Master/Folio for a bill of the current business day,
// His_Master/His_Folio once its day is closed.
struct BillTablePair
{
    explicit BillTablePair(bool isHistory)
        : master(isHistory ? QStringLiteral("His_Master") : QStringLiteral("Master"))
        , folio(isHistory ? QStringLiteral("His_Folio") : QStringLiteral("Folio"))
    {
    }

    QString master;
    QString folio;
};
