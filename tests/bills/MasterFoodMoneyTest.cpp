// The re-sum of a current-day bill's money after gifts and the discount rule of items that
// earned automatic gifts.
#include "support/BillsFixture.h"
#include "bills/MasterFoodMoney.h"
#include "db/SqlQuote.h"

class MasterFoodMoneyTest : public BillsFixture
{
protected:
    void addBill(const QString &billId, double disRate)
    {
        BillsFixture::addBill(QStringLiteral("Master"), billId, QStringLiteral("I"));
        exec(QStringLiteral("update Master set MT_DisRate=%1, MT_FoodMoney=999, MT_FreeMoney=999 where MT_ID=%2").arg(QString::number(disRate), db::sqlQuote(billId)));
    }
    // flag, item, price, quantity, discount factor, can discount, counts to the minimum, settled, flower, component, auto-freed, gift kind, parent
    void addLine(const QString &billId, const QString &flag, const QString &item, double price, double quantity, double disRate = 1, int canDiscount = 0,
                 int inLowLimit = 1, int settled = 0, int flower = 0, int packChild = 0, int autoFreed = 0, int freeType = 0, const QString &parent = {})
    {
        exec(QStringLiteral("insert into Folio (MT_ID, F_Flag, FD_No, F_Price, F_Quantity, F_DisRate, F_CanDiscount, F_IfLowLimitRoomPrice, F_SettleFlag, "
                            "F_FlowerFlag, F_IfPackChild, F_AutoFreed, F_FreeType, F_ParentFoodNo) values (%1, '%2', '%3', %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14)")
                 .arg(db::sqlQuote(billId), flag, item, QString::number(price), QString::number(quantity), QString::number(disRate), QString::number(canDiscount),
                      QString::number(inLowLimit), QString::number(settled))
                 .arg(QString::number(flower), QString::number(packChild), QString::number(autoFreed), QString::number(freeType), db::sqlQuote(parent)));
    }
    QStringList discountOf(const QString &billId, const QString &flag)
    {
        return rowOf(QStringLiteral("select F_CanDiscount, F_DisRate from Folio where MT_ID=%1 and F_Flag='%2' and FD_No='D01'").arg(db::sqlQuote(billId), flag));
    }
};

TEST_F(MasterFoodMoneyTest, SumsTheItemLinesAndTheGifts)
{
    addBill(QStringLiteral("B1"), 0.9);
    addLine(QStringLiteral("B1"), QStringLiteral("N"), QStringLiteral("D01"), 30, 4, 0.9, 1, 1, 1);     // settled, discounted
    addLine(QStringLiteral("B1"), QStringLiteral("N"), QStringLiteral("D02"), 100, 1, 1, 0, 0);         // outside the minimum charge
    addLine(QStringLiteral("B1"), QStringLiteral("N"), QStringLiteral("D03"), 50, -1, 1, 0, 1);         // a returned item
    addLine(QStringLiteral("B1"), QStringLiteral("N"), QStringLiteral("C01"), 20, 2, 1, 0, 1, 0, 0, 1); // a package component
    addLine(QStringLiteral("B1"), QStringLiteral("N"), QStringLiteral("FL1"), 80, 1, 1, 0, 1, 0, 1);    // a flower order
    addLine(QStringLiteral("B1"), QStringLiteral("F"), QStringLiteral("D04"), 60, 2);                   // manager gift
    addLine(QStringLiteral("B1"), QStringLiteral("F"), QStringLiteral("D05"), 25, 2, 1, 0, 1, 0, 0, 0, 0, 1); // stored-wine gift
    addLine(QStringLiteral("B1"), QStringLiteral("F"), QStringLiteral("D06"), 15, 1, 1, 0, 1, 0, 0, 0, 1, 0, QStringLiteral("D01")); // automatic gift

    RecalcMasterFoodMoney(sysset->acOkSys, QStringLiteral("B1"));

    EXPECT_EQ(rowOf(QStringLiteral("select MT_FoodMoney, MT_FoodMoneyNotInLowlimit, MT_FoodMoneyCanDis, MT_FoodMoneyInLowlimitAfterDis, MT_FoodMoneySettled, "
                                   "MT_FoodMoneySettledAfterDis, MT_FoodMoneyNoSettle, MT_FoodMoneyNoSettleAfterDis, MT_FreeMoney, MT_AutoFreeMoney "
                                   "from Master where MT_ID='B1'")),
              (QStringList{QStringLiteral("170"), QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("58"), QStringLiteral("120"), QStringLiteral("108"),
                           QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("120"), QStringLiteral("15")}));
}

TEST_F(MasterFoodMoneyTest, EmptySumsAreWrittenAsZero)
{
    addBill(QStringLiteral("B1"), 1);

    RecalcMasterFoodMoney(sysset->acOkSys, QStringLiteral("B1"));

    EXPECT_EQ(rowOf(QStringLiteral("select MT_FoodMoney, MT_FoodMoneyNoSettle, MT_FreeMoney, MT_AutoFreeMoney from Master where MT_ID='B1'")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(MasterFoodMoneyTest, AutoGiftDiscountRuleChangesOnlyThisBillsItemLines)
{
    exec(QStringLiteral("insert into AutoFreeSet (AFS_FoodNo, AFS_NoCanDisAfterFreed) values ('D01', 1)"));
    // B1: the automatic gifts of D01 were all returned, so D01 gets the bill's rate back.
    addBill(QStringLiteral("B1"), 0.9);
    addLine(QStringLiteral("B1"), QStringLiteral("N"), QStringLiteral("D01"), 30, 4);
    addLine(QStringLiteral("B1"), QStringLiteral("F"), QStringLiteral("D01"), 30, 1); // a manager gift of the same item
    addLine(QStringLiteral("B1"), QStringLiteral("F"), QStringLiteral("D06"), 15, 1, 1, 0, 1, 0, 0, 0, 1, 0, QStringLiteral("D01"));
    addLine(QStringLiteral("B1"), QStringLiteral("F"), QStringLiteral("D06"), 15, -1, 1, 0, 1, 0, 0, 0, 1, 0, QStringLiteral("D01"));
    // B2 shares the item; its automatic gift stands, so D01 is not discounted there.
    addBill(QStringLiteral("B2"), 0.8);
    addLine(QStringLiteral("B2"), QStringLiteral("N"), QStringLiteral("D01"), 30, 2);
    addLine(QStringLiteral("B2"), QStringLiteral("F"), QStringLiteral("D06"), 15, 1, 1, 0, 1, 0, 0, 0, 1, 0, QStringLiteral("D01"));

    RecalcMasterFoodMoney(sysset->acOkSys, QStringLiteral("B1"));

    EXPECT_EQ(discountOf(QStringLiteral("B1"), QStringLiteral("N")), (QStringList{QStringLiteral("1"), QStringLiteral("0.9")}));
    EXPECT_EQ(discountOf(QStringLiteral("B1"), QStringLiteral("F")), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(discountOf(QStringLiteral("B2"), QStringLiteral("N")), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));

    // A discount given on B2 meanwhile goes again while its gift stands.
    exec(QStringLiteral("update Folio set F_CanDiscount=1, F_DisRate=0.8 where MT_ID='B2'"));
    RecalcMasterFoodMoney(sysset->acOkSys, QStringLiteral("B2"));

    EXPECT_EQ(discountOf(QStringLiteral("B2"), QStringLiteral("N")), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(discountOf(QStringLiteral("B1"), QStringLiteral("N")), (QStringList{QStringLiteral("1"), QStringLiteral("0.9")}));
}
