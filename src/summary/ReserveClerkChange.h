#pragma once

#include <QString>

class TSysset;

// What the salesman change writes to one bill: the main reservation salesman (number empty for
// a name typed freely), the 带房人 and 返房人 (number empty = none), and the reserved flag.
struct ReserveClerkChoice
{
    QString billId;
    bool isHistory = false;   // the bill is in His_Master, else in Master
    QString salesmanNo;       // MT_ReserveClerkNo; may be empty
    QString salesmanName;     // MT_ReserveClerk: the salesman box's text
    QString salesmanGroup;    // MT_ReserveClerkGroup
    QString leaderNo;         // MT_GongGuanLeaderNo; empty sets both leader columns NULL
    QString leaderName;
    QString rewardNo;         // MT_RewardClerkNo; empty sets both 返房人 columns NULL
    QString rewardName;
    bool reserved = false;    // MT_ReserveFlag
    QString operatorName;     // MRC_AddClerk / MRC_ModifyClerk
};

// Writes a change of reservation salesman to a bill and keeps its salesman rows in step: the
// bill row, its main MasterReserveClerks row (inserted with share 100 and the bill's IID when
// missing), equal shares of 100 div N when the bill's rate mode is 0, and MT_ReserveClerks, the
// names of all its rows. All of it lands in one transaction: whole or not at all.
class ReserveClerkChange
{
public:
    explicit ReserveClerkChange(TSysset &sysset) : m_sysset(sysset) {}

    // Answers false, writing nothing, when the bill is not in its table. Raises DbError.
    bool save(const ReserveClerkChoice &choice);

private:
    void writeBillRow(const QString &table, const ReserveClerkChoice &choice, const QString &billId);
    void writeMainSalesmanRow(const ReserveClerkChoice &choice, const QString &billId, const QVariant &iid);
    // Equal shares in rate mode 0; answers the names of the bill's rows joined with ",".
    QString shareOut(const QString &billId, int rateMode);

    TSysset &m_sysset;
};
