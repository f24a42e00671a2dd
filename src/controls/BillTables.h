#pragma once

#include <QDate>
#include <QString>

namespace controls {

// The bill tables a query reads: the current day's Master and Folio, or the history tables
// His_Master and His_Folio. A date belongs to the current tables when, as "yyyy-MM-dd" text,
// it is the business date.
struct BillTables
{
    bool history = false;

    QString master() const { return history ? QStringLiteral("His_Master") : QStringLiteral("Master"); }
    QString folio() const { return history ? QStringLiteral("His_Folio") : QStringLiteral("Folio"); }

    // The tables holding a bill of `date` (a row's date).
    static BillTables forDate(const QDate &date, const QString &businessDate);
    // The tables of a range: the current ones only when both ends are the business date.
    static BillTables forRange(const QDate &begin, const QDate &end, const QString &businessDate);
    // Whether `date` as "yyyy-MM-dd" text differs from the business date.
    static bool isHistoryDate(const QDate &date, const QString &businessDate);
};

} // namespace controls
