#pragma once

#include "support/BillsFixture.h"
#include "gifts/GiftSave.h"

#include <QStringList>

// A plain item line as the gift entry builds it.
TFolioRec GiftItemLine(const QString &foodNo, const QString &foodName, double price, int quantity);

// A venue for gift saves: bill B1 in use in room V01 (a type-1 room, minimum charge 1000,
// consumption 1200, reserved by the level-bound manager L1), the plain manager M1 张经理, the
// level-bound managers L1 李经理 and L3 孙经理 (level 1: set 10 with 啤酒 D01, 红酒 D02 and
// the package P01, set 11 with 果盘 D03), the salesmen S1 王业务 (a department under L1's) and
// S2 赵业务 (another department), and the manager M2 赵经理. Every manager has room, day and
// month limits far above the gifts; M1 and M2 receive gift notices by SMS.
class GiftSaveFixture : public BillsFixture
{
protected:
    void SetUp() override;

    // The save's input for bill B1 as the gift entry builds it: the manager's name from Clerk and
    // the reservation salesman from the bill as it stands now.
    GiftSaveInput inputFor(const QString &manager, GiftMode mode, const QList<TFolioRec> &lines);
    GiftSaveOutcome save(const GiftSaveInput &input) { return GiftSave(*sysset).save(input); }

    // Every row of the tables a save writes, to compare before and after.
    QStringList savedTables();
};
