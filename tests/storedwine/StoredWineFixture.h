#pragma once

#include "support/BillsFixture.h"

#include <QString>

namespace db {
class Dataset;
}

// The hand-computed stored-wine venue: business date 2026-12-02, bars X and Y that keep stored
// wine (and a kitchen that does not), the storable drink D1 and its lines L1 to L8 (SW_ID 1 to
// 8, card Cn for line n):
//   L1 stored at X on 11-28, 2 bottles, taken at X on 11-30 with 1 exchanged;
//   L2 stored at X on 11-20, 3, taken at Y on 11-25 with 1 exchanged;
//   L3 stored at Y on 11-30, 4, expiring 12-01;  L4 a re-store at Y on 12-01, 2, expiring 12-02;
//   L5 stored at X on 11-10, 5, expiring 11-20, confiscated at X on 11-30;
//   L6 stored at X on 11-01, 1, cancelled;  L7 an opened bottle at X on 11-27, remainder 0.6;
//   L8 stored at X on 12-02, 1.
// Whole bottles carry no remainder (NULL); L7 and L8 have no expiry date.
class StoredWineFixture : public BillsFixture
{
protected:
    void SetUp() override;

    void setBusinessDate(const QString &date);

    // One card and one line of it; dates '' are NULL.
    struct Line
    {
        int id = 0;
        QString foodNo = QStringLiteral("D1");
        QString bar;
        QString storeDate;
        double quantity = 0;
        QString endDate;
        int opened = 0;
        QString spare = QStringLiteral("NULL"); // SQL text of SW_SpareQuantity
        int continued = 0;
        int cancelled = 0;
        QString takenAt;       // bar; empty: not taken
        QString takenDate;
        QString exchanged = QStringLiteral("NULL");
        QString turnedDate;    // empty: not confiscated
    };
    void addLine(const Line &line);

    // The row of `key` in `rows` located by `field`; false when missing.
    static bool locate(db::Dataset &rows, const QString &field, const QString &key);
    // The field of the current row as a number.
    static double number(db::Dataset &rows, const QString &field);
};
