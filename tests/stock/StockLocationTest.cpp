/*
 * Checks the SQL that a stock location contributes to the balance queries. The first test compares
 * the condition texts and needs no database. The second runs the confiscation part for one outlet
 * against the fixture's data, to see which drinks reach a good and at what cost.
 */
#include "stock/StockBalance.h"
#include "stock/StockLocation.h"
#include "db/ResultSet.h"
#include "support/StockFixture.h"

#include <gtest/gtest.h>

namespace {

using stock::StockLocation;

TEST(StockLocationTest, EachPlaceWritesItsQuotedConditions)
{
    struct Case
    {
        StockLocation place;
        QString documents;
        QString carryForward;
        QString confiscations;
    };
    // Quotes in a code are doubled: 0'1 becomes '0''1'. An empty list of outlets gives (1=0), so
    // it matches nothing instead of everything. Warehouses get (1=0) for confiscations, whose rows
    // are matched by outlet.
    const QList<Case> cases{
        {StockLocation::allWarehouses(), "(DJ.DJ_CangKuNo<>'' And DJ.DJ_CangKuNo Is Not Null)", "(KCJZ.KCJZ_ChangKuLeiBie=0)", "(1=0)"},
        {StockLocation::warehouse("0'1"), "(DJ.DJ_CangKuNo='0''1')", "(KCJZ.KCJZ_ChangKuLeiBie=0) And (KCJZ.CK_No='0''1')", "(1=0)"},
        {StockLocation::allOutlets(), "(DJ.DJ_ChuPinDianNo<>'' And DJ.DJ_ChuPinDianNo Is Not Null)", "(KCJZ.KCJZ_ChangKuLeiBie=1)",
         "(SWC.SWC_PrintSetNo<>'' And SWC.SWC_PrintSetNo Is Not Null)"},
        {StockLocation::outlet("1"), "(DJ.DJ_ChuPinDianNo='1')", "(KCJZ.KCJZ_ChangKuLeiBie=1) And (KCJZ.CK_No='1')", "(SWC.SWC_PrintSetNo='1')"},
        {StockLocation::listedOutlets({"B1", "K1"}), "(DJ.DJ_ChuPinDianNo='B1' Or DJ.DJ_ChuPinDianNo='K1')",
         "(KCJZ.KCJZ_ChangKuLeiBie=1) And (KCJZ.CK_No='B1' Or KCJZ.CK_No='K1')", "(SWC.SWC_PrintSetNo='B1' Or SWC.SWC_PrintSetNo='K1')"},
        {StockLocation::listedOutlets({}), "(1=0)", "(KCJZ.KCJZ_ChangKuLeiBie=1) And (1=0)", "(1=0)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.place.documentCondition(), c.documents);
        EXPECT_EQ(c.place.carryForwardCondition(), c.carryForward);
        EXPECT_EQ(c.place.confiscationCondition(), c.confiscations);
        const std::optional<StockLocation> back = StockLocation::fromChoiceCode(c.place.choiceCode());
        // For the other kinds, the choice code must lead back to a place with the same document
        // condition; a listed set is left out of that demand.
        if (c.place.kind() != StockLocation::Kind::ListedOutlets) {
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->documentCondition(), c.documents);
        }
    }
    EXPECT_FALSE(StockLocation::fromChoiceCode(QString()).has_value());
}

// A drink's link code names a good by its number: "1" and "00001" both name H1; a code with
// anything but digits names none, and the statement never fails on it.
class DrinkLinkTest : public StockFixture
{
};

TEST_F(DrinkLinkTest, ALinkCodeWithZerosLinksItsGoodAndOneWithLettersLinksNothing)
{
    // The last code is all digits but exceeds the 32-bit limit of 2147483647, so a plain
    // conversion to int would overflow.
    exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FD_WaveInterFaceMode, FD_WaveInterFaceCode) Values"
                        " ('000003', N'F3', 0, '00001'), ('000004', N'F4', 0, '1a'), ('000005', N'F5', 0, '99999999999')"));
    exec(QStringLiteral("Insert Into StoredWineChongGong (SWC_FoodNo, SWC_Quantity, SWC_PrintSetNo, SWC_TheDate, SWC_JieZhuanBiaoZhi) Values"
                        " ('000003', 4, 'B1', '2026-11-30', 0), ('000004', 5, 'B1', '2026-11-30', 0), ('000005', 6, 'B1', '2026-11-30', 0)"));
    stock::DateBounds upTo;
    upTo.upTo = QStringLiteral("2026-12-02");
    const db::ResultSet rs = connection.query(stock::StockBalance::confiscationPart(StockLocation::outlet(QStringLiteral("B1")), upTo)
                                              + QStringLiteral(" Order By HP.HP_No"));
    // One row for H1: the 5 of F4 and the 6 of F5 belong to no good and must not appear.
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(rs.at(0, 1).toDouble(), 6.0);   // F1 2 + F3 4
    EXPECT_DOUBLE_EQ(rs.at(0, 2).toDouble(), 300.0); // at H1's cost of 50
}

} // namespace
