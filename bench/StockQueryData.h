#pragma once

#include "core/TSysset.h"

#include <QDate>
#include <QString>

#include <memory>

// A busy venue's year of stock for the stock benchmarks, built once and kept beside the benchmark
// program (bench-cache/), rebuilt when the generator or the schema changes:
//   - 2 warehouses ("01", "02"), 6 outlets that keep stock ("B1" … "B6") and a kitchen that keeps
//     none, 1 200 goods in three levels of categories, 400 drinks linked to goods;
//   - 3 700 documents with about 100 000 lines over the 365 days ending on lastDay: daily bar
//     sales of every outlet (most of the lines), daily transfers, stock-outs, weekly deliveries
//     and direct deliveries, month-end stock-takes at every place;
//   - 3 000 confiscations of linked drinks at the outlets;
//   - the business day's 300 bills, ten lines of linked drinks each, served at the outlets;
//   - a close at closeDate(): the balances of every good at every place, the documents and
//     confiscations up to it carried forward. Without the close date set (the "no carry-forward"
//     runs) the documents after it count alone.
class StockQueryVenue
{
public:
    StockQueryVenue();

    TSysset &sysset() { return *m_sysset; }
    db::Connection &connection() { return m_sysset->acOkSys; }

    static constexpr int Goods = 1200;
    static constexpr int Drinks = 400;
    static constexpr int Outlets = 6;
    static constexpr int Confiscations = 3000;
    static QDate lastDay() { return QDate(2026, 12, 11); }
    static QDate businessDate() { return lastDay().addDays(1); }
    static QDate closeDate() { return QDate(2026, 6, 30); }
    int documents() const { return m_documents; }
    int lines() const { return m_lines; }
    double buildSeconds() const { return m_buildSeconds; }

private:
    double m_buildSeconds = 0;
    int m_documents = 0;
    int m_lines = 0;
    std::unique_ptr<TSysset> m_sysset;
};
