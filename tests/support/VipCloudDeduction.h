#pragma once

#include "membercards/VipConsumeRec.h"

// The deduction the member-cloud tests send for card 1001 on a bill of 12 December 2026.
inline TVipConsumeRec VipCloudDeduction(double payMoney, double payOfFreeMoney)
{
    TVipConsumeRec rec;
    rec.VipID = QStringLiteral("1001");
    rec.MasterID = QStringLiteral("B20261212001");
    rec.DateTime = QStringLiteral("2026-12-12 21:30");
    rec.Descript = QStringLiteral("会员消费");
    rec.PayMoney = payMoney;
    rec.PayOfFreeMoney = payOfFreeMoney;
    return rec;
}
