#pragma once

#include "support/BillsFixture.h"

#include <QList>
#include <QPair>
#include <QString>

// A bills database with one room (V01, type "小包", print location "P1") and items in two
// summary groups ("酒水": A01, C01; "食品": B01, PK1), and helpers that write bill headers and
// lines with just the columns a test cares about.
class BillViewerFixture : public BillsFixture
{
public:
    using Columns = QList<QPair<QString, QString>>; // column, T-SQL literal

protected:
    void SetUp() override;

    // A header row of `table` (Master or His_Master) in room V01; `extra` adds or overrides columns.
    void addHeader(const QString &table, const QString &billId, const QString &state, const QString &date,
                   const Columns &extra = {});
    // A line of `table` (Folio or His_Folio) with price, quantity and discount 1 unless overridden;
    // answers its F_ID.
    int addLine(const QString &table, const QString &billId, const QString &flag, const QString &foodNo,
                const QString &name, double price, double quantity, const Columns &extra = {});
    // A manager who may raise gift limits.
    void addLimitManager(const QString &no, const QString &name, const QString &password);
};
