#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// How a payment group's lines are paid, as its F_PayWayNo / F_PayWayName columns show it: the
// names of the group's ways joined with ";" and the number of the way it counts under.
struct GroupPayWay
{
    QString payWayNo;
    QString payWayName;
};

// One pay way of a group with the money of its lines, in the order the group query returned it.
struct GroupPayWaySum
{
    QString payNo;        // FD_No
    QString name;         // PW_Name
    int commissionRate = 0; // PW_TiChengLv (immediate group) or PW_JiTiCheng (settlement), whole
    double giftMoney = 0; // card gift money of the way (immediate group only)
};

// The group's pay way from its sums: the names joined with ";" (in an immediate group a member
// card way paid partly from the card gifts is named with "(卡赠)"); the number starts as the first
// way's and is replaced by every later way without commission, so the last of those wins.
GroupPayWay ComposeGroupPayWay(const QList<GroupPayWaySum> &sums, bool immediateGroup);

// Sums the group's payment lines per way (ways whose money cancels out drop out) and writes the
// composed pay way onto every line of the group on the bill. `groupKind` 0 is the immediate-pay
// group F_ImmediaPayID, 1 the settlement group F_SettleID. Raises DbError.
GroupPayWay UpdateGroupPayWay(db::Connection &connection, const QString &masterId, int groupKind, qint64 groupId);
