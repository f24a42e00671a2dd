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
    // The first invoice number (a second run over other days continues clear of the first's).
    int firstInvoiceNo = 1;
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
    // Managers' gifts: the gift lines given a giver, and ClerkAddFree allowance raises.
    int managerGifts = 0;
    int giftRaises = 0;
};

// Fills His_Master and His_Folio with settled (and a few cancelled) bills over the rooms, items,
// pay ways and staff already in the database: about fifteen lines a bill (items of every report
// category, separately counted items, flowers with their payments, salesman, routine and other
// gifts, one or two payments, member-card payments paid partly from the card's gift money), the
// bills' salesman rows, hostess cash-outs, member-card recharges, invoices and authorisation log
// rows; the headers are summed from their lines, and the cash commissions and the performance of
// the checked-out bills worked out by the venue's own rules (RecalcBillCommissionsAndPerformance,
// the item settings as they stand). Each day also holds the
// business summaries' cases: a continued bill with every gift kind, paid partly by a way with a
// blank in its name and topped up twice, a flowers-only bill, a reserved and a merged bill, and
// bills on the uncounted room and on the room kept off the board. The personal gift lines are
// given by the managers in service who may give gifts (in turn), who also get a few raises of
// their gift allowance per gift month (booked under the venue's reset day, some cancelled). Runs in one transaction on
// the embedded engine. Raises db::DbError; answers what it wrote.
BusinessHistoryCounts GenerateBusinessHistory(db::Connection &connection, const BusinessHistorySpec &spec);

// --- Stock documents for the profit analysis ---

struct StockHistoryCounts
{
    int goods = 0;     // CK_HuoPin rows added (none when the database has goods already)
    int documents = 0; // CK_DanJu rows
    int lines = 0;     // CK_DanJuMingXi rows
};

// Fills CK_DanJu and CK_DanJuMingXi with the stock movements of the same closed days: each day
// goods issued from the warehouse to the departments (stock-outs, now and then one given back),
// the night's bottles sent to the bar (transfers, now and then some sent back) and sold there that
// night (bar sales, so that the bar holds what its shelves take), and a delivery from a supplier
// on Mondays. A database without goods first gets a small catalogue of goods in two levels of
// categories. Runs in one transaction; the same spec always writes the same rows.
StockHistoryCounts GenerateStockHistory(db::Connection &connection, const BusinessHistorySpec &spec);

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

// --- Performance by the venue's own rules ---

// Recomputes, as the business summary's "重新计算提成业绩" does, every checked-out history bill
// dated `firstDay` or later: its cash commissions from the item settings and special rules, then
// its performance from its lines, payments and pay ways. Run after everything that writes bill
// lines or commission settings, so that a later recompute or pay-way change finds the stored
// figures already right. One transaction; answers how many bills it recomputed. Raises db::DbError.
int SettleHistoryPerformance(db::Connection &connection, const QDate &firstDay);
