#pragma once

namespace db {
class Connection;
}

// The commission reports' side of the generated venue, after the closed days are written
// (GenerateBusinessHistory, AddReservationPerformance):
// - two schemes of three tiers (with their tier numbers) for the directors and the managers, the
//   managers' performance owned by a director;
// - 60/40 shares on the bills of two reservation clerks, a promoter and a sales clerk named on
//   every fourth item line of the reserved bills (their cash draws come from the item settings
//   when the bills are recomputed), item percentages of the three tiers on the items that count;
// - the hostesses led by managers, flower lines on every sixth closed bill with the roles'
//   shares, settled by two cashiers (CashOperater), one bought twice and returned, each line with
//   its discount rate (1) as the console writes it;
// - diamonds bought for promoters of three departments, one of them "模特 二组" with a space.
// Added once: a database that has commission schemes already is left as it is. Raises DbError.
struct CommissionHistoryCounts
{
    int shares = 0;
    int drawLines = 0; // item lines naming a promoter
    int flowerLines = 0;
    int diamondLines = 0;
};

CommissionHistoryCounts AddCommissionHistory(db::Connection &connection);
