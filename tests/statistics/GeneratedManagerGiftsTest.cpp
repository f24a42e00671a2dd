// The generated closed days carry managers' gifts and allowance raises for the past-gift query.
#include "ManagerGiftFixture.h"

#include "BusinessHistory.h"
#include "bills/BillMoney.h"

namespace {

using GeneratedManagerGiftsTest = ManagerGiftFixture;

TEST_F(GeneratedManagerGiftsTest, PersonalGiftsNameAManagerAndRaisesUseTheVenuesResetDay)
{
    insert(QStringLiteral("Ok_SysPara"), {{"SP_Name", "经理赠送月限额清零日期"}, {"SP_Value", "5"}});
    insert(QStringLiteral("Food"), {{"FD_No", "000001"}, {"FD_Name", "啤酒"}, {"FD_Price1", 30}, {"FD_IfUsed", 1}});
    insert(QStringLiteral("PayWay"), {{"PW_No", "01"}, {"PW_Name", "现金"}, {"PW_NotSum", 0}});
    const BusinessHistoryCounts counts = GenerateBusinessHistory(connection, {QDate(2017, 1, 28), 20, 10, 3});
    ASSERT_GT(counts.managerGifts, 0);

    // Every personal gift of the generated bills names one of the two givers (甲, 乙), both in turn.
    EXPECT_EQ(rowOf(QStringLiteral("Select F_FreeClerkNo + ':' + F_FreeClerkName, Count(*) From His_Folio"
                                   " Where F_Flag='F' And F_AutoFreed=0 Group By F_FreeClerkNo + ':' + F_FreeClerkName"
                                   " Order By 1"))
                  .filter(QStringLiteral(":")),
              (QStringList{"G1:甲", "G2:乙"}));
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From His_Folio Where F_AutoFreed=1 And F_FreeClerkNo Is Not Null")),
              QStringLiteral("0"));

    ASSERT_EQ(scalar(QStringLiteral("Select Count(*) From ClerkAddFree")), QString::number(counts.giftRaises));
    ASSERT_GT(counts.giftRaises, 0);
    const db::ResultSet raises = connection.query(QStringLiteral("Select C_No, CAF_Date, CAF_ZhangQi From ClerkAddFree"));
    for (int row = 0; row < raises.rowCount(); ++row) {
        const QDate date = QDate::fromString(raises.at(row, 1).toString().left(10), QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(raises.at(row, 2).toString(), GiftAccountPeriod(date, 5)) << date.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(raises.at(row, 0).toString() == QLatin1String("G1") || raises.at(row, 0).toString() == QLatin1String("G2"));
    }
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From ClerkAddFree Where CAF_ZhangQi='20171'")) != QStringLiteral("0"), true)
        << "2017-02-01 to 02-04 still belong to January's gift month";
}

} // namespace
