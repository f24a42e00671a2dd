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

// --- Nights by the hour (time-slot and guest-flow analyses) ---

struct NightHistoryCounts
{
    int bills = 0;   // His_Master rows
    int lines = 0;   // His_Folio rows
    int topUps = 0;  // VIPCardDetail top-up rows
};

// Adds to the days of `spec` (billsPerDay / 4 a day) bills checked in from 20:00 to 04:00 with
// lines of every kind of drink (a champagne item is added to the catalogue when it has none),
// packages with their component lines, snacks, and payments by cash, member card, both, or the
// non-revenue way "06"; and member-card top-ups at every hour of the business day. Items without
// a cost get one (45% of the price). One transaction. Raises db::DbError.
NightHistoryCounts GenerateNightHistory(db::Connection &connection, const BusinessHistorySpec &spec);
