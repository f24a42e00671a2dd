// venue-history: adds generated closed days to an embedded venue database (made by venue-db) for
// the business summary and the windows it opens, with four lighter months before them and the
// stock documents of all those days (the sales trend and the profit analysis).
//   venue-history <database file> [--from yyyy-MM-dd] [--days n] [--bills-per-day n] [--seed n]
// Without --from the history runs from the first day of the month before the database's business
// date up to the day before it. The same arguments always write the same rows.
#include "BusinessHistory.h"
#include "MemberCardHistory.h"
#include "CommissionSettingsHistory.h"
#include "ReservationHistory.h"
#include "CommissionHistory.h" // the commission reports
#include "ClientMessageHistory.h" // the client SMS window's queued messages
#include "MemberCardActivity.h"
#include "StockDemo.h"
#include "BarDayDemo.h"
#include "StoredWineHistory.h"
#include "StaffHistory.h"
#include "ClientHistory.h" // the regular clients
#include "ComplaintHistory.h" // the complaint windows
#include "StaffFeeHistory.h" // the internal-fee refund, fines and device checks
#include "ClerkRightsDemo.h" // the rights review
#include "CallLogDemo.h" // the call log

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: venue-history <database file> [--from yyyy-MM-dd] [--days n] [--bills-per-day n] [--seed n]\n");
        return 2;
    }
    const QString file = args.takeFirst();
    db::Connection connection;
    if (!connection.open(db::Schema::connectionStringFor(file))) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(file), qPrintable(connection.lastError()));
        return 1;
    }
    BusinessHistorySpec spec;
    QString from;
    int days = 0;
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--from"))
            from = args[i + 1];
        else if (args[i] == QLatin1String("--days"))
            days = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--bills-per-day"))
            spec.billsPerDay = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seed"))
            spec.seed = args[i + 1].toUInt();
    }
    try {
        QDate businessDate = QDate::currentDate();
        const db::ResultSet rs = connection.query(QStringLiteral("Select SP_Value From Ok_SysPara Where SP_Name=N'系统日期'"));
        if (rs.rowCount() > 0) {
            const QDate stored = QDate::fromString(rs.at(0, 0).toString().left(10), QStringLiteral("yyyy-MM-dd"));
            if (stored.isValid())
                businessDate = stored;
        }
        spec.firstDay = from.isEmpty() ? QDate(businessDate.year(), businessDate.month(), 1).addMonths(-1)
                                       : QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
        if (!spec.firstDay.isValid()) {
            std::fprintf(stderr, "not a date: %s\n", qPrintable(from));
            return 2;
        }
        spec.days = days > 0 ? days : int(spec.firstDay.daysTo(businessDate));
        // A catalogue without commission flags gets some: wines commissioned, spirits counted apart.
        if (connection.query(QStringLiteral("Select Count(*) From Food Where (FD_CanReward=1) Or (FD_DanDuTongJi=1)")).at(0, 0).toInt() == 0) {
            connection.execute(QStringLiteral("Update Food Set FD_CanReward=1 Where FD_WineType In (1,2,3)"));
            connection.execute(QStringLiteral("Update Food Set FD_DanDuTongJi=1 Where FD_WineType=1"));
        }
        // Reservation performance: staff of every class and post before the bills, who is
        // credited with them and the stage records after.
        AddReservationStaff(connection);
        const BusinessHistoryCounts counts = GenerateBusinessHistory(connection, spec);
        const int stageRecords = AddReservationPerformance(connection, spec);

        // The sales trend and the profit analysis: four lighter months before, so that the trend
        // has months to compare, and the stock documents of every one of those days.
        BusinessHistorySpec earlier = spec;
        earlier.firstDay = spec.firstDay.addMonths(-4);
        earlier.days = int(earlier.firstDay.daysTo(spec.firstDay));
        earlier.billsPerDay = qMax(1, spec.billsPerDay / 4);
        earlier.seed = spec.seed + 1;
        earlier.firstInvoiceNo = 500001;
        const BusinessHistoryCounts earlierCounts = GenerateBusinessHistory(connection, earlier);
        BusinessHistorySpec stock = spec;
        stock.firstDay = earlier.firstDay;
        stock.days = earlier.days + spec.days;
        const StockHistoryCounts stockCounts = GenerateStockHistory(connection, stock);
        std::printf("added %d earlier bills from %s, %d stock documents (%d lines)\n", earlierCounts.bills,
                    qPrintable(earlier.firstDay.toString(QStringLiteral("yyyy-MM-dd"))), stockCounts.documents, stockCounts.lines);

        // The stock windows: places, goods, three months of documents of every kind, confiscated
        // wine and a close at the last month end.
        const StockDemoCounts stockDemo = GenerateStockDemo(connection, businessDate, spec.seed);
        std::printf("stock demo: %d goods, %d documents (%d lines), %d confiscations, %d deliveries and transfers that keep the "
                    "stock above zero, %d carried balances at %s\n",
                    stockDemo.goods, stockDemo.documents, stockDemo.lines, stockDemo.confiscations, stockDemo.replenishments, stockDemo.carried,
                    qPrintable(stockDemo.closeDate.toString(QStringLiteral("yyyy-MM-dd"))));
        // The bar reports: today's drinks at the outlets linked to the goods the outlets hold.
        std::printf("bar day: %d drinks of today's bills linked to goods\n", LinkTodaysBarDrinks(connection));

        // Nights by the hour for the time-slot and guest-flow analyses.
        const NightHistoryCounts nights = GenerateNightHistory(connection, spec);
        std::printf("added %d night bills (%d lines, %d top-ups)\n", nights.bills, nights.lines, nights.topUps);
        // The salesmen of the history are the ones the reservation lookups list.
        connection.execute(QStringLiteral("Update Clerk Set C_CanReserveRoom=1 Where C_No In "
                                          "(Select DA_ID From RS_DangAn Where DA_YuanGongFenLei In (3,4))"));
        // The special item lists of the drinks statistics and the overall analysis.
        const SpecialListCounts specialLists = AddSpecialItemLists(connection);
        std::printf("special lists: %d high-end drinks, %d atmosphere props, %d activity goods (%d goods added)\n",
                    specialLists.highEndDrinks, specialLists.atmosphereProps, specialLists.activityGoods, specialLists.goods);
        // The commission reports: schemes, 60/40 shares, promoters on lines, flower and diamond lines.
        const CommissionHistoryCounts commission = AddCommissionHistory(connection);
        std::printf("commission reports: %d share rows, %d lines naming a promoter, %d flower lines, %d diamond lines\n",
                    commission.shares, commission.drawLines, commission.flowerLines, commission.diamondLines);
        // The member cards of the member query, the lost members and the totals by card type.
        const MemberCardCounts memberCards = AddMemberCards(connection, businessDate);
        std::printf("added %d member cards (%d ledger rows, %d points rows, %d limited-purchase rows, %d gift drinks)\n",
                    memberCards.cards, memberCards.ledgerRows, memberCards.pointRows, memberCards.limitedRows, memberCards.giftDrinks);
        // The member card view: ledger, points, stored wine, log and messages of the first cards.
        const MemberCardActivityCounts members = AddMemberCardActivity(connection, businessDate);
        std::printf("member cards: %d with %d ledger rows, %d stored wines, %d log rows, %d messages\n", members.cards,
                    members.ledgerRows, members.storedWine, members.logRows, members.messages);
        // Commission settings: schemes with their tiers and staff, item settings, special rules,
        // flower-order and diamond shares.
        const CommissionSettingsCounts settings = AddCommissionSettings(connection);
        std::printf("commission settings: %d schemes (%d tiers, %d staff), %d special rules, %d flower settings (%d ticket plans), "
                    "%d diamonds\n",
                    settings.schemes, settings.tiers, settings.staffWithScheme, settings.specialRules, settings.flowerSettings,
                    settings.flowerPlans, settings.diamondSettings);
        std::printf("added %d bills (%d lines, %d salesman rows, %d cash-outs, %d recharges, %d invoices, %d authorisations) "
                    "from %s\n",
                    counts.bills, counts.lines, counts.salesmanRows, counts.cashOuts, counts.recharges, counts.invoices,
                    counts.authorisations, qPrintable(spec.firstDay.toString(QStringLiteral("yyyy-MM-dd"))));
        std::printf("added %d stage records of the reservation performance\n", stageRecords);
        // Stored wine of the three months up to the business date (totals, lines, confiscations).
        const StoredWineHistoryCounts wine = GenerateStoredWineHistory(connection, businessDate);
        std::printf("added %d stored-wine cards (%d lines, %d taken, %d confiscated)\n", wine.cards, wine.lines, wine.taken,
                    wine.confiscated);
        // The staff windows: personnel files, two months of schedules and punches, stage records.
        const StaffHistoryCounts staff = AddStaffHistory(connection, spec);
        std::printf("staff windows: %d staff, %d schedule rows, %d punches, %d stage records\n", staff.staff, staff.schedules,
                    staff.punches, staff.stageRecords);
        // Regular clients: forms of address, 500 clients with their visits, pairs to merge.
        const ClientHistoryCounts clientsAdded = AddRegularClients(connection, businessDate);
        std::printf("regular clients: %d clients, %d visits, %d pairs of one person\n", clientsAdded.clients,
                    clientsAdded.visits, clientsAdded.mergePairs);
        // Client messages: queued for the regular clients added above (none without clients).
        const ClientMessageCounts clientMessages = AddClientMessages(connection, businessDate, spec.seed);
        std::printf("client messages: %d ordinary, %d birthday reminders, %d sent\n", clientMessages.ordinary,
                    clientMessages.birthday, clientMessages.sent);
        // The complaint windows: six weeks of reports and comments, songs asked for, hostess complaints.
        const ComplaintHistoryCounts complaintCounts = AddComplaintHistory(connection, spec);
        std::printf("complaints: %d reports (%d comments), %d song requests, %d hostess complaints\n", complaintCounts.reports,
                    complaintCounts.comments, complaintCounts.songRequests, complaintCounts.hostessComplaints);
        // The internal-fee refund, the staff fines and the device repair list.
        const StaffFeeHistoryCounts staffFees = AddStaffFeeHistory(connection, businessDate);
        std::printf("staff fees: %d fee lines (%d refunded), %d fines (%d paid), %d device checks (%d sent to repair)\n",
                    staffFees.feeLines, staffFees.refundedLines, staffFees.fines, staffFees.paidFines, staffFees.deviceChecks,
                    staffFees.sentToRepair);
        // The rights review: rights and limits of 60 staff, room and item limits, allowances of two periods.
        const ClerkRightsDemoCounts staffRights = AddClerkRightsDemo(connection, businessDate, spec.seed);
        std::printf("rights review: %d staff, %d room limits, %d item limits, %d allowances\n", staffRights.clerks,
                    staffRights.roomLimits, staffRights.itemLimits, staffRights.allowances);
        // The call log: calls of today and yesterday from the numbers of open and past bills
        // (scripts/demo writes their recordings with venue-recordings).
        const CallLogDemoCounts clCalls = AddCallLogDemo(connection, businessDate, spec.seed);
        std::printf("call log: %d calls (%d recorded), %d bills given a guest's number\n", clCalls.calls, clCalls.recorded,
                    clCalls.billsNumbered);
        // Last, when every line and commission setting is in place: the cash commissions and the
        // performance of every checked-out bill of the history, by the venue's own rules.
        std::printf("performance: %d bills recomputed from %s\n", SettleHistoryPerformance(connection, earlier.firstDay),
                    qPrintable(earlier.firstDay.toString(QStringLiteral("yyyy-MM-dd"))));
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
