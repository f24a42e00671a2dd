#pragma once

#include "support/BillsFixture.h"

#include "billviewer/BillViewerTab.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

// Bills, their gift and item lines, hostesses with their trials, ratings and withdrawals, for
// the viewer's tabs below the header.
class BillTabsFixture : public BillsFixture
{
protected:
    static constexpr const char *HistoryDate = "2026-12-10";

    // The bill as the viewer hands it to its tabs; a history bill is of HistoryDate.
    static BillViewContext billContext(const QString &billId, bool isHistory, bool found = true);
    // One header row in Master or His_Master on `date`.
    void addBillOn(const QString &table, const QString &billId, const QString &room, const QString &date);
    // One line in Folio or His_Folio; `flag` "F" lines are manager gifts unless `autoFreed`.
    void addLine(const QString &table, const QString &billId, const QString &flag, const QString &foodNo, const QString &name,
                 double price, double quantity, const QString &clerkNo = {}, const QString &clerkName = {}, int autoFreed = 0);
    void addDepartment(const QString &no, const QString &name);
    // A personnel file in department "01" and her seat at the bill's table.
    void addHostess(const QString &daId, const QString &number, const QString &name);
    void seatHostess(const QString &billId, const QString &daId, int state = 1, int cancelled = 0);
    void setPhoto(const QString &daId, const QByteArray &bytes);
    void addTrial(const QString &daId, const QString &date);

    // The values of one field over every row of an open dataset, as text ("NULL" for NULL).
    static QStringList column(const db::Dataset &query, const QString &field);
};
