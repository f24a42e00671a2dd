#include "support/VipLedgerFixture.h"

#include "membercards/VipPoints.h"

namespace {

struct EndDateCase
{
    const char *businessDate;
    int years;
    int clearMode;
    const char *endDate;
};

class VipPointsEndDates : public ::testing::TestWithParam<EndDateCase>
{
};

struct PointsCase
{
    const char *name;
    int amount;
    int moneyStep, moneyPoints, roomStep, roomPoints;
    double roomMoney, roomMoneyWithoutPoints;
    int points; // 0: nothing written
    const char *note;
};

void PrintTo(const PointsCase &c, std::ostream *os)
{
    *os << c.name;
}

class VipPointsCases : public VipLedgerFixture, public ::testing::WithParamInterface<PointsCase>
{
protected:
    VipPoints points() { return VipPoints(sysset->acOkSys, VipServices{nullptr, &notices}, QStringLiteral("收银员")); }
};

} // namespace

TEST_P(VipPointsEndDates, ValidityOfPointsEarnedOnADay)
{
    const EndDateCase &c = GetParam();
    EXPECT_EQ(VipPointsEndDate(QDate::fromString(QLatin1String(c.businessDate), Qt::ISODate), c.years, c.clearMode), c.endDate);
}

INSTANTIATE_TEST_SUITE_P(Points, VipPointsEndDates,
                         ::testing::Values(EndDateCase{"2026-03-15", 0, 0, "9999-12-31"}, EndDateCase{"2026-03-15", 1, 0, "2027-12-31"},
                                           EndDateCase{"2026-03-15", 1, 1, "2027-03-15"}, EndDateCase{"2028-02-29", 1, 1, "2029-02-28"},
                                           EndDateCase{"2028-02-29", 4, 1, "2032-02-29"}, EndDateCase{"2028-02-29", 1, 0, "2029-12-31"}));

TEST_P(VipPointsCases, CreditsByTheCardTypesSteps)
{
    const PointsCase &c = GetParam();
    exec(QStringLiteral("update VipCardType set VCT_JF_XiaoFeiMan=%1, VCT_JF_XiaoFeiJiFen=%2, VCT_JF_FangFeiMan=%3, VCT_JF_FangFeiJiFen=%4, "
                        "VCT_JF_YouXiaoNian=1, VCT_JF_QingLingMode=1")
             .arg(c.moneyStep)
             .arg(c.moneyPoints)
             .arg(c.roomStep)
             .arg(c.roomPoints));
    exec(QStringLiteral("update Master set MT_WillPayRoomMoney=%1, MT_RoomMoneyNotJiFen=%2 where MT_ID='B1'")
             .arg(c.roomMoney)
             .arg(c.roomMoneyWithoutPoints));
    points().AccruePointsForBill(QStringLiteral("B1"), QStringLiteral("1001"), c.amount);
    if (c.points == 0) {
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIP_JiFenDetail")), "0");
        EXPECT_TRUE(notices.sent.isEmpty());
        return;
    }
    EXPECT_EQ(rowOf(QStringLiteral("select VCM_ID, VJFD_Flag, VJFD_SysDate, VJFD_FolioMasterID, VJFD_RoomNo, VJFD_Descript, VJFD_CRJiFen, "
                                   "VJFD_IfWriteOff, VJFD_ClerkName, VJFD_EndDate, VJFD_JiFenBalance, VJFD_Note from VIP_JiFenDetail")),
              (QStringList{"1001", "C", "2026-12-12", "B1", "V01", "积分增加--消费", QString::number(c.points), "0", "收银员", "2027-12-12",
                           QString::number(c.points), QString::fromUtf8(c.note)}));
    EXPECT_EQ(rowOf(QStringLiteral("select VL_Type, VL_Descript from VIP_Log")), (QStringList{"积分增加", QString::fromUtf8(c.note)}));
    ASSERT_EQ(notices.sent.size(), 2);
    EXPECT_TRUE(notices.sent[0].startsWith(QStringLiteral("pointsSms|13800000001|")));
    EXPECT_TRUE(notices.sent[0].endsWith(QStringLiteral("|%1|%1").arg(c.points)));
    EXPECT_EQ(notices.sent[1], QStringLiteral("wxPoints|1001|%1|%1|积分增加--消费").arg(c.points));
}

INSTANTIATE_TEST_SUITE_P(
    Points, VipPointsCases,
    ::testing::Values(PointsCase{"MoneySteps", 950, 100, 2, 0, 0, 0, 0, 18, "消费满:(100)积:(2)分"},
                      PointsCase{"RoomMoneySteps", 0, 0, 0, 50, 1, 300, 120, 3, "房费满:(50)积:(1)分"},
                      PointsCase{"BothSteps", 950, 100, 2, 50, 1, 300, 120, 21, "消费满:(100)积:(2)分,房费满:(50)积:(1)分"},
                      PointsCase{"RefundEarnsRoomPointsOnly", -950, 100, 2, 50, 1, 300, 120, 3, "消费满:(100)积:(2)分,房费满:(50)积:(1)分"},
                      PointsCase{"RefundWithoutRoomRule", -950, 100, 2, 0, 0, 300, 0, 0, ""},
                      PointsCase{"NoRule", 950, 0, 0, 0, 0, 300, 0, 0, ""}),
    [](const ::testing::TestParamInfo<PointsCase> &info) { return std::string(info.param.name); });

TEST_F(VipPointsCases, PointsGatheredOnAnotherCard)
{
    exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo, VCM_MobileNo) values (1002, 'T1', 'A1002', '13900000002')"));
    exec(QStringLiteral("insert into VIP_JiFenDetail (VJFD_ID, VCM_ID, VJFD_Flag, VJFD_IfWriteOff, VJFD_EndDate, VJFD_JiFenBalance) "
                        "values (1, 1002, 'C', 0, '2030-01-01', 100)"));
    exec(QStringLiteral("update VIPCardMaster set VCM_JiFenLeiJiDao_VCMID=1002 where VCM_ID=1001"));
    exec(QStringLiteral("update VipCardType set VCT_JF_XiaoFeiMan=100, VCT_JF_XiaoFeiJiFen=1"));
    points().AccruePointsForBill(QStringLiteral("B1"), QStringLiteral("1001"), 500);
    EXPECT_EQ(rowOf(QStringLiteral("select VCM_ID, VJFD_CRJiFen, VJFD_EndDate, VJFD_Note from VIP_JiFenDetail where VJFD_ID=2")),
              (QStringList{"1002", "5", "9999-12-31", "消费满:(100)积:(1)分--由:A1001转入"}));
    // The paying card's phone hears of it, with the gathering card's balance.
    ASSERT_FALSE(notices.sent.isEmpty());
    EXPECT_TRUE(notices.sent[0].startsWith(QStringLiteral("pointsSms|13800000001|")));
    EXPECT_TRUE(notices.sent[0].endsWith(QStringLiteral("|5|105")));
}

TEST_F(VipPointsCases, ADeductionCreditsItsPointsAfterTheCommit)
{
    exec(QStringLiteral("update VipCardType set VCT_JF_XiaoFeiMan=100, VCT_JF_XiaoFeiJiFen=2"));
    ASSERT_TRUE(deduct(250.5, 0, 7));
    // 250.5 is paid as 250 (halves to even): 2 steps.
    EXPECT_EQ(scalar(QStringLiteral("select VJFD_CRJiFen from VIP_JiFenDetail")), "4");
    ASSERT_TRUE(deduct(-250.5, 0, 8, 7));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIP_JiFenDetail")), "1") << "a refund earns no consumption points";
}

TEST_F(VipPointsCases, PointsAccrueOnThePaidAmountRoundedHalfToEven)
{
    exec(QStringLiteral("update VipCardType set VCT_JF_XiaoFeiMan=1, VCT_JF_XiaoFeiJiFen=1"));
    setLedger(2000, {});
    struct Case
    {
        double paid;
        int points;
    };
    for (const Case &c : {Case{250.5, 250}, Case{251.5, 252}, Case{250.49, 250}, Case{250.51, 251}}) {
        SCOPED_TRACE(c.paid);
        exec(QStringLiteral("delete from VIP_JiFenDetail"));
        ASSERT_TRUE(deduct(c.paid, 0, 7));
        EXPECT_EQ(scalar(QStringLiteral("select VJFD_CRJiFen from VIP_JiFenDetail")), QString::number(c.points));
    }
}

TEST_F(VipPointsCases, AFailedPointsCreditLeavesNoHalfRow)
{
    TVipJiFenRec rec;
    rec.VipID = QStringLiteral("1001");
    rec.MasterID = QStringLiteral("B1");
    rec.RoomNo = QStringLiteral("V01");
    rec.SysDate = QLatin1String(BusinessDate);
    rec.DateTime = QStringLiteral("2026-12-12 21:30");
    rec.Descript = QStringLiteral("积分增加--消费");
    rec.ClerkName = QStringLiteral("收银员");
    rec.Note = QStringLiteral("消费满:(100)积:(1)分");
    rec.JiFen = 5;
    rec.EndDate = QStringLiteral("2027-12-12");
    rec.MobileNo = QStringLiteral("13800000001");
    rec.Location = QStringLiteral("收银");
    const auto reset = [this] {
        notices.sent.clear();
        exec(QStringLiteral("delete from VIP_JiFenDetail"));
        exec(QStringLiteral("delete from VIP_Log"));
    };
    bool credited = false;
    const int statements = expectUnchangedOnEveryFailure(
        reset,
        [&] {
            QString errMsg;
            credited = points().AddVipPoints(true, errMsg, rec);
            EXPECT_EQ(credited, errMsg.isEmpty());
            // A credit that failed tells the member nothing.
            if (!credited) {
                EXPECT_TRUE(notices.sent.isEmpty());
            }
        },
        [this] { return cardTables(); });
    EXPECT_GE(statements, 4);
    EXPECT_TRUE(credited);
    EXPECT_EQ(rowOf(QStringLiteral("select VCM_ID, VJFD_CRJiFen, VJFD_JiFenBalance from VIP_JiFenDetail")), (QStringList{"1001", "5", "5"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIP_Log")), "1");
}
