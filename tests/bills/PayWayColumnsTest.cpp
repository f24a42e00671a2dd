#include "bills/PayWayColumns.h"

#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace {

QStringList captionsOf(const PayWayColumns &columns)
{
    QStringList out;
    for (const PayWayColumn &column : columns.columns())
        out << column.caption;
    return out;
}

} // namespace

TEST(PayWayColumnsTest, WaysWhoseNamesRepeatIgnoringCaseAreToldApartByTheirCode)
{
    struct Case
    {
        QList<PayWay> ways;
        QStringList taken;
        QStringList captions;
    };
    const QList<Case> cases{
        {{{"01", "现金"}, {"04", "现金"}}, {}, {"现金", "现金(04)"}},
        {{{"05", "Visa"}, {"06", "VISA"}, {"07", "visa "}}, {}, {"Visa", "VISA(06)", "visa(07)"}},
        {{{"08", " 小计"}}, {"小计"}, {"小计(08)"}},
        {{{"09", ""}, {"10", "支票"}}, {}, {"09", "支票"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(captionsOf(PayWayColumns(c.ways, QStringLiteral("付款"), QStringLiteral("PW"), c.taken)), c.captions);
}

TEST(PayWayColumnsTest, SumsGoUnderGeneratedNamesAndTheShownAliasIsBanded)
{
    const PayWayColumns columns({{"0'", "卡_券]"}, {"02", "现金"}}, QStringLiteral("N"), QStringLiteral("PW"));
    EXPECT_EQ(columns.innerSums(QStringLiteral("(F_Flag='P')"), QStringLiteral("F_Price"), QStringLiteral("FD_No")),
              QStringLiteral("Sum(Case When (F_Flag='P') And (FD_No='0''') Then F_Price Else 0 End) PW0,"
                             "Sum(Case When (F_Flag='P') And (FD_No='02') Then F_Price Else 0 End) PW1"));
    EXPECT_EQ(columns.outerColumns(QStringLiteral("S")),
              QStringLiteral("IsNull(S.PW0,0) [N_卡＿券]]_Y],IsNull(S.PW1,0) [N_现金_Y]"));
}

class PayWayTakingsTest : public DatabaseFixture
{
};

TEST_F(PayWayTakingsTest, AWayGetsAColumnWhenItsTotalTakenWholeIsAboveZero)
{
    exec(QStringLiteral("Insert Into PayWay (PW_No, PW_Name) Values ('01', N'现金'), ('02', N'会员卡'), ('03', N'支票'),"
                        " ('04', N'挂账'), ('05', N'签单'), ('06', N'微信')"));
    // 01: 0.5 goes to the even 0; 02: 1.5 goes to 2; 03: takings and refunds that cancel out;
    // 04: a negative total; 05: 0.4; 06: never used (a NULL total).
    exec(QStringLiteral("Insert Into Folio (MT_ID, F_Flag, FD_No, F_Price, F_Quantity) Values"
                        " ('T1','P','01',0.5,1), ('T1','P','02',1.5,1), ('T1','P','03',80,1), ('T2','P','03',-80,1),"
                        " ('T1','P','04',-3,1), ('T2','P','05',0.4,1)"));
    const QList<PayWay> ways = ReadPayWays(&connection, QStringLiteral("Select PW_No,PW_Name From PayWay Order By PW_No"));
    ASSERT_EQ(ways.size(), 6);
    const QList<PayWay> taken = WaysWithTakings(connection, ways, [](const PayWay &way) {
        return QStringLiteral("Select Sum(F_Price) From Folio Where (F_Flag='P') And (FD_No='%1')").arg(way.code);
    });
    EXPECT_EQ(taken, (QList<PayWay>{{"02", "会员卡"}}));
}
