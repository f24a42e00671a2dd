#pragma once

#include "stock/StockLocation.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace stock {

// One column pair of the stock overview: a warehouse or an outlet with its name.
struct OverviewPlace
{
    StockLocation place;
    QString name;
};

// The stock overview across locations: every warehouse (by code) and every outlet that keeps
// stock (by code), read once; the columns and the statement's sums both come from this one
// reading, so the figures of a place always stand under its own caption.
class StockOverview
{
public:
    // Reads the places; a failure raises DbError and leaves `places` with those read so far.
    static void readPlaces(db::Connection &connection, QList<OverviewPlace> &places);

    // One grouped statement: per good HP_No, HPLB_ID, HPLB_Name, HP_Name, HP_DanWei, HP_GuiGe,
    // DanJia (HP_LastOutPrice), ShuLiang<n>/JinE<n> for each place (its balance up to `endDate`,
    // with the carry-forward at `closeDate` when not empty and, at outlets, the confiscated wine),
    // and ShuLiang/JinE, the documents of every category but transfers wherever they stand (no
    // carry-forward, no confiscations). Conditional sums per place over one scan of the
    // documents, of the carry-forward and of the confiscations: the number of joined tables does
    // not grow with the number of places.
    static QString statement(const QList<OverviewPlace> &places, const QString &endDate, const QString &closeDate,
                             const QString &goodsConditions);
};

} // namespace stock
