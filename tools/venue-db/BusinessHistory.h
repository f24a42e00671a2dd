#pragma once

#include <QDate>
#include <QtGlobal>

namespace db {
class Connection;
}

// What to generate: `days` closed days from `firstDay`, `billsPerDay` bills each, drawn from a
// fixed seed so that the same arguments always give the same rows.
struct BusinessHistorySpec
{
    QDate firstDay;
    int days = 30;
    int billsPerDay = 40;
    quint32 seed = 20261212;
};

struct BusinessHistoryCounts
{
    int bills = 0;     // His_Master rows
    int lines = 0;     // His_Folio rows
    int salesmanRows = 0; // MasterReserveClerks rows
    int cashOuts = 0;  // GongGuanTiXianDetail rows
    int recharges = 0; // VIPCardDetail recharge rows
    int invoices = 0;  // TaxTicket rows
    int authorisations = 0; // AuthorizeLog rows
};

// Fills His_Master and His_Folio with settled (and a few cancelled) bills over the rooms, items,
// pay ways and staff already in the database: about fifteen lines a bill (items of every report
// category, separately counted items, flowers with their payments, salesman, routine and other
// gifts, cash commissions, one or two payments, member-card payments paid partly from the card's
// gift money), the bills' salesman rows, hostess cash-outs, member-card recharges, invoices and
// authorisation log rows; the headers are summed from their lines. Runs in one transaction on
// the embedded engine. Raises db::DbError; answers what it wrote.
BusinessHistoryCounts GenerateBusinessHistory(db::Connection &connection, const BusinessHistorySpec &spec);

// --- Special item lists of the drinks statistics and the overall analysis ---
struct SpecialListCounts
{
    int highEndDrinks = 0;   // SpecialFood list 0
    int atmosphereProps = 0; // SpecialFood list 1
    int activityGoods = 0;   // SpecialHuoPin list 0
    int goods = 0;           // CK_HuoPin rows added (only into an empty goods table)
};
// Makes SpecialFood and SpecialHuoPin when missing and puts on them the seven dearest spirits and
// wines (high-end drinks), seven items that are no drink (atmosphere props) and the goods of the
// gift category (activity goods); a database without stock goods first gets a small goods
// catalogue. Items already on a list stay once. Raises db::DbError.
SpecialListCounts AddSpecialItemLists(db::Connection &connection);
