#pragma once

#include "support/BillsFixture.h"

#include "summary/BusinessSummaryFilter.h"
#include "db/ResultSet.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A small venue for the business summary: two regions, rooms A08, 18, 800, B01 and "A'1", a
// department with a sub-department, two salesmen, items in two report categories (one commissioned),
// a separately counted item, a flower item, and closed bills of 2026-12-10 and 2026-12-11
// (business date 2026-12-12) whose lines the tests add as they need them.
class BusinessSummaryFixture : public BillsFixture
{
public:
    using Columns = QList<QPair<QString, QString>>; // column, T-SQL literal

protected:
    void SetUp() override;

    // A His_Master row; `extra` adds or overrides columns.
    void addBill(const QString &billId, const QString &room, const QString &date, const QString &state,
                 const QString &checkIn, const QString &checkOut, const Columns &extra = {});
    // A His_Folio line with discount 1 and no flags unless overridden.
    void addLine(const QString &billId, const QString &flag, const QString &foodNo, const QString &name, double price,
                 double quantity, const Columns &extra = {});

    // The filter boxes as the window starts them, for the range from `begin` to `end`.
    static SummaryFilterValues rangeValues(const QString &begin, const QString &end);
    // Runs the whole query (filter, column probe, SELECT) on the shared connection.
    db::ResultSet runSummary(const SummaryFilterValues &values, const QString &roomText = {});
    // The bill ids of a result, in its order.
    static QStringList billIds(const db::ResultSet &result);
    static QStringList fieldNames(const db::ResultSet &result);
    // One cell by bill id and field name, as text ("<no field>" / "<no bill>" when missing).
    static QString cell(const db::ResultSet &result, const QString &billId, const QString &field);

private:
    void insertRow(const QString &table, Columns columns, const Columns &extra);
};
