#pragma once

#include <QString>

class TRoomFilterPanel;
class TTotalsPanel;
struct TBoardFilter;

namespace db {
class Dataset;
}

// The figures the board shows beside the rooms after a refresh, as read from the database.
struct TBoardCounts
{
    // Reservation and state counts (texts are the sums' own texts, empty when null).
    QString zongJian, yeWu, gongGuan, moTe, dj, gongSi, qiTa, sanKe;
    int opened = 0;
    int reserved = 0;
    int settling = 0;
    // Room counts.
    int nullRooms = 0, leadRooms = 0, clearRooms = 0, mergeRooms = 0, badRooms = 0;
    // Day totals.
    QString weiZou, yiZou;
    int openedTotal = 0;
    QString sumConsume, sumFree, sumPayed, sumRoomMoney;
    int totalRooms = 0;
};

// The counters, box captions and day totals computed at the end of every board refresh, on the
// board's own query: reservations by who brought them, rooms by state, rooms opened and left
// today, the opening rate, and for the totals box the day's consumption, room charges, gifts and
// money received.
class TBoardTotals
{
public:
    TBoardTotals(TRoomFilterPanel *filters, TTotalsPanel *totals);

    // Runs the four counter queries in order and writes the labels and box captions. The first
    // two open through OpenQuerySafe and end the update (answering false) when they do not open;
    // the day totals and the opening rate raise DbError on a database error. `openRoomShowMode`
    // is the system parameter "实时房态已开房显示模式".
    bool refresh(db::Dataset &query, const TBoardFilter &filter, int openRoomShowMode);

    const TBoardCounts &counts() const { return m_counts; }

    // The statements, for the board's scope text S (empty for the whole venue).
    static QString reservationCountsSql(const QString &scope);
    static QString roomCountsSql(const QString &scope);
    static QString dayTotalsSql();
    static QString totalRoomsSql();

    // A money sum of the totals box: two decimals, empty for a null sum.
    static QString moneyText(const QVariant &value);

private:
    TRoomFilterPanel *m_filters;
    TTotalsPanel *m_totals;
    TBoardCounts m_counts;
};
