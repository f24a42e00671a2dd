#include "support/VipLedgerFixture.h"

#include "membercards/VipBalances.h"
#include "messages/CardMessageService.h"
#include "membercards/VipNoticeSender.h"
#include "messages/WeiXinMsg.h"
#include "db/DbError.h"
#include "db/TransactionScope.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <atomic>
#include <cmath>
#include <latch>
#include <thread>

namespace {

struct Movement
{
    double pay;
    double free;
    int settleId;
    int oldSettleId;
    bool keTouZi = false;
};

struct LedgerCase
{
    const char *name;
    double recharge;
    std::vector<double> gifts;
    std::vector<Movement> movements;
    QString error; // of the last movement; empty when every movement succeeds
    std::vector<double> giftsAfter;
    double balanceAfter;      // VCM_Balance
    QStringList groupRecords; // "gift row:amount" in key order
    QString lastSource;       // of the last "D" row: "single:<row>", "mult" or ""
};

void PrintTo(const LedgerCase &c, std::ostream *os)
{
    *os << c.name;
}

class VipLedgerCases : public VipLedgerFixture, public ::testing::WithParamInterface<LedgerCase>
{
};

} // namespace

TEST_P(VipLedgerCases, MovesGiftRowsLedgerAndCardBalance)
{
    const LedgerCase &c = GetParam();
    setLedger(c.recharge, c.gifts);
    QString error;
    bool ok = true;
    for (const Movement &m : c.movements) {
        TVipConsumeRec rec = consumeRec(m.pay, m.free, m.settleId, m.oldSettleId);
        rec.KeTouZi = m.keTouZi;
        error.clear();
        ok = deduct(rec, error);
        if (!c.error.isEmpty() && &m == &c.movements.back())
            break;
        ASSERT_TRUE(ok) << error.toStdString();
        // The answered balances are the card's after the movement.
        EXPECT_DOUBLE_EQ(rec.Balance, rec.BalanceOfPayed + rec.BalanceOfFree);
    }
    EXPECT_EQ(ok, c.error.isEmpty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(giftRemainders(), c.giftsAfter);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster where VCM_ID=1001")).toDouble(), c.balanceAfter);
    EXPECT_EQ(scalar(QStringLiteral("select VCM_BalanceE from VIPCardMaster where VCM_ID=1001")), VipBalanceCheckValue(c.balanceAfter));

    QStringList groups;
    const db::ResultSet rs = connection.query(
        QStringLiteral("select VCDMDKZ_VCD_ID, VCDMDKZ_JinE, VCDMDKZ_MultID from VIPCardDetail_MultDecKaZeng order by VCDMDKZ_ID"));
    QSet<QString> groupNumbers;
    for (int row = 0; row < rs.rowCount(); ++row) {
        groups << QStringLiteral("%1:%2").arg(rs.at(row, 0).toString()).arg(rs.at(row, 1).toDouble());
        groupNumbers << rs.at(row, 2).toString();
    }
    EXPECT_EQ(groups, c.groupRecords);
    EXPECT_LE(groupNumbers.size(), 1) << "one deduction and its refund share one group number";

    const db::ResultSet last = connection.query(
        QStringLiteral("select VCD_KouKaZeng_VCD_ID, VCD_KouKaZeng_MultID from VIPCardDetail where VCD_Flag='D' order by VCD_ID desc"));
    QString source;
    if (last.rowCount() && !last.at(0, 0).isNull())
        source = QStringLiteral("single:") + last.at(0, 0).toString();
    else if (last.rowCount() && !last.at(0, 1).toString().isEmpty())
        source = QStringLiteral("mult");
    EXPECT_EQ(source, c.lastSource);
}

INSTANTIATE_TEST_SUITE_P(
    LocalForm, VipLedgerCases,
    ::testing::Values(
        LedgerCase{"GiftFromTwoRows", 200, {20, 40}, {{0, 50, 7, 0}}, {}, {0, 10}, 210, {"2:20", "3:30"}, "mult"},
        LedgerCase{"GiftFromTwoRowsRefunded", 200, {20, 40}, {{0, 50, 7, 0}, {0, -50, 8, 7}}, {}, {20, 40}, 260,
                   {"2:20", "3:30", "2:-20", "3:-30"}, "mult"},
        LedgerCase{"ThirtyFromForty", 200, {40}, {{0, 30, 7, 0}}, {}, {10}, 210, {}, "single:2"},
        LedgerCase{"ThirtyFromFortyRefunded", 200, {40}, {{0, 30, 7, 0}, {0, -30, 8, 7}}, {}, {40}, 240, {}, "single:2"},
        LedgerCase{"PaidAndGiftTogether", 200, {20, 40}, {{100, 10, 7, 0}}, {}, {10, 40}, 150, {}, "single:2"},
        LedgerCase{"PaidRefunded", 200, {}, {{120, 0, 7, 0}, {-120, 0, 8, 7}}, {}, {}, 200, {}, ""},
        LedgerCase{"OverTheBalance", 200, {20}, {{230, 0, 7, 0}}, "余额不足!", {20}, 220, {}, ""},
        LedgerCase{"KeTouZiBelowZero", 200, {20}, {{230, 0, 7, 0, true}}, {}, {20}, -10, {}, ""},
        LedgerCase{"MoreGiftThanGiftRows", 200, {20, 40}, {{0, 70, 7, 0}}, "余额不足!", {20, 40}, 260, {}, ""},
        LedgerCase{"BothAmountsZero", 200, {20}, {{0, 0, 7, 0}}, {}, {20}, 220, {}, ""},
        // The gift part counts toward the balance: 120 + 40 is more than the 150 the card holds,
        // though the gift row alone could give its 40.
        LedgerCase{"PaidAndGiftOverTheBalance", 100, {50}, {{120, 40, 7, 0}}, "余额不足!", {50}, 150, {}, ""},
        // Cents beyond single precision: the whole balance to the cent.
        LedgerCase{"EveryCentOfALargeBalance", 131072.01, {}, {{131072.01, 0, 7, 0}}, {}, {}, 0, {}, ""},
        LedgerCase{"GiftCentsFromTwoRows", 1, {10.1, 20.2}, {{0, 30.3, 7, 0}}, {}, {0, 0}, 1, {"2:10.1", "3:20.2"}, "mult"}),
    [](const ::testing::TestParamInfo<LedgerCase> &info) { return std::string(info.param.name); });

TEST_F(VipLedgerFixture, DeductionWritesItsLedgerRowLogAndNotices)
{
    TVipConsumeRec rec = consumeRec(100, 30, 7);
    QString error;
    ASSERT_TRUE(deduct(rec, error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(rec.Balance, 130);
    EXPECT_DOUBLE_EQ(rec.BalanceOfPayed, 100);
    EXPECT_DOUBLE_EQ(rec.BalanceOfFree, 30);
    EXPECT_EQ(rowOf(QStringLiteral("select VCD_DRMoney, VCD_DRMoneyOfFree, VCD_Balance, VCD_SettleID, VCD_ImmediaPayID, VCD_RoomNo, "
                                   "VCD_FolioMasterID from VIPCardDetail where VCD_Flag='D'")),
              (QStringList{"100", "30", "130", "7", "NULL", "V01", "B1"}));
    EXPECT_EQ(rowOf(QStringLiteral("select VL_Type, VL_Descript, VL_DateTime, VL_OperaterClerk, VL_Location from VIP_Log")),
              (QStringList{"加减消费", "扣充值金额:100,扣卡赠:30,合计减扣:130", "2026-12-12 21:30:00", "收银员", "收银"}));
    EXPECT_EQ(notices.sent, (QStringList{"sms|13800000001|2026-12-12 21:30|V01|130|130", "wx|1001|130|130|会员消费"}));
    // The bill's member copies and card number follow the commit.
    EXPECT_EQ(rowOf(QStringLiteral("select MT_VipCardNo, MT_VipName, MT_VIPTypeNo, MT_VIPBalance, MT_VIPPriceID from Master where MT_ID='B1'")),
              (QStringList{"A1001", "王五", "T1", "130", "P1"}));
}

TEST_F(VipLedgerFixture, BothAmountsZeroStillRefreshesTheBillButWritesNoLedger)
{
    const QStringList ledgerBefore = rowOf(QStringLiteral("select * from VIPCardDetail"));
    ASSERT_TRUE(deduct(0, 0, 7));
    EXPECT_EQ(rowOf(QStringLiteral("select * from VIPCardDetail")), ledgerBefore);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIP_Log")), "0");
    EXPECT_EQ(scalar(QStringLiteral("select MT_VipCardNo from Master where MT_ID='B1'")), "A1001");
    // No SMS for no money moved; the WeChat notice decides on its own amount.
    EXPECT_EQ(notices.sent, (QStringList{"wx|1001|0|260|会员消费"}));
}

TEST_F(VipLedgerFixture, CheckValueOfTheStoredBalance)
{
    EXPECT_EQ(VipBalanceCheckValue(250), "MjUwLjAw");
    EXPECT_TRUE(VipBalanceCheckMatches(QStringLiteral("MjUwLjAw"), 250));
    EXPECT_FALSE(VipBalanceCheckMatches(QStringLiteral("MjUxLjAw"), 250));

    setLedger(250, {});
    ASSERT_TRUE(deduct(50, 0, 7));
    EXPECT_EQ(scalar(QStringLiteral("select VCM_BalanceE from VIPCardMaster where VCM_ID=1001")), VipBalanceCheckValue(200));
}

TEST_F(VipLedgerFixture, TamperedBalanceIsRefusedWithOnlyItsLogRow)
{
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=9999, VCM_BalanceE='OTk5OS4wMA==' where VCM_ID=1001"));
    const QStringList before = rowOf(QStringLiteral("select * from VIPCardDetail"));
    QString error;
    EXPECT_FALSE(deduct(50, 0, 7, 0, &error));
    EXPECT_EQ(error, "会员余额校验错误,会员充值或消费记录有可能被非法修改");
    EXPECT_EQ(rowOf(QStringLiteral("select * from VIPCardDetail")), before);
    EXPECT_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster where VCM_ID=1001")), "9999");
    EXPECT_EQ(rowOf(QStringLiteral("select VCM_ID, VL_Type, VL_Descript, VL_DateTime from VIP_Log")),
              (QStringList{"1001", "余额错误", "会员余额校验错误,会员充值或消费记录有可能被非法修改", "2026-12-12 21:30:00"}));
    EXPECT_TRUE(notices.sent.isEmpty());
}

TEST_F(VipLedgerFixture, RefusedCallsWriteNothing)
{
    const QStringList before = cardTables();
    QString error;
    // A refund that does not say which payment it gives back.
    EXPECT_FALSE(deduct(-20, -10, 8, 0, &error));
    EXPECT_EQ(error, "退款没有指明原会员卡付款记录,不能退回会员卡!");
    // A member id that is not a number, and one of no card.
    for (const QString &vipId : {QStringLiteral("1001 or 1=1"), QStringLiteral("4711")}) {
        TVipConsumeRec rec = consumeRec(10, 0, 7);
        rec.VipID = vipId;
        EXPECT_FALSE(deduct(rec, error));
        EXPECT_EQ(error, "会员卡不存在!");
    }
    EXPECT_EQ(cardTables(), before);
    EXPECT_TRUE(notices.sent.isEmpty());
}

TEST_F(VipLedgerFixture, RefundCancelsTheMatchingDeductionOfItsPayment)
{
    // A pay-way change wrote a second deduction into the same payment group: the refund of the
    // second gives back to the row that one took from, not to the first deduction's.
    setLedger(200, {40, 40});
    ASSERT_TRUE(deduct(0, 30, 7));  // from gift row 2
    ASSERT_TRUE(deduct(0, 10, 7));  // from gift row 2 as well (10 left there)
    ASSERT_TRUE(deduct(0, 20, 7));  // row 2 emptied (0), row 3 gives 20: a group
    EXPECT_EQ(giftRemainders(), (std::vector<double>{0, 20}));
    ASSERT_TRUE(deduct(0, -20, 8, 7));
    EXPECT_EQ(giftRemainders(), (std::vector<double>{0, 40}));
}

TEST_F(VipLedgerFixture, RefundBeyondTheCancelledRowsCreditsTheRemainderAsANewGift)
{
    ASSERT_TRUE(deduct(0, 30, 7)); // 20 from row 2, 10 from row 3
    ASSERT_TRUE(deduct(0, -50, 8, 7));
    const db::ResultSet f = connection.query(QStringLiteral(
        "select VCD_CRMoney, VCD_KaZengBalance, VCD_KaZengBeginDate, VCD_KaZengEndDate, VCD_Descript from VIPCardDetail where VCD_Descript='退单反充'"));
    ASSERT_EQ(f.rowCount(), 1);
    EXPECT_DOUBLE_EQ(f.at(0, 0).toDouble(), 20);
    EXPECT_DOUBLE_EQ(f.at(0, 1).toDouble(), 20);
    EXPECT_EQ(f.at(0, 3).toString(), "2027-12-31");
    EXPECT_EQ(scalar(QStringLiteral("select VCD_DRMoneyOfFree from VIPCardDetail where VCD_Flag='D' and VCD_SettleID=8")), "-30");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster")).toDouble(), 280);
}

TEST_F(VipLedgerFixture, RepeatedRefundsOfOnePaymentGiveEachDeductionBackOnce)
{
    setLedger(200, {30, 30});
    ASSERT_TRUE(deduct(0, 30, 7)); // row 4, from gift row 2
    ASSERT_TRUE(deduct(0, 30, 7)); // row 5, from gift row 3
    ASSERT_TRUE(deduct(0, -30, 8, 7));
    EXPECT_EQ(giftRemainders(), (std::vector<double>{30, 0}));
    ASSERT_TRUE(deduct(0, -30, 9, 7));
    EXPECT_EQ(giftRemainders(), (std::vector<double>{30, 30}));
    // Each refund row names the deduction it gave back.
    EXPECT_EQ(rowOf(QStringLiteral("select VCD_ID, VCD_Cancelled_VCD_ID from VIPCardDetail where VCD_Flag='D' order by VCD_ID")),
              (QStringList{"4", "NULL", "5", "NULL", "6", "4", "7", "5"}));

    // Nothing of the payment is left to give back: refused, nothing written, no notice.
    const QStringList before = cardTables();
    notices.sent.clear();
    QString error;
    EXPECT_FALSE(deduct(0, -30, 10, 7, &error));
    EXPECT_EQ(error, "原会员卡付款已经全部退回,没有可以再退的金额!");
    EXPECT_FALSE(deduct(-10, 0, 10, 7, &error)) << "paid money of a payment given back in full";
    EXPECT_EQ(cardTables(), before);
    EXPECT_TRUE(notices.sent.isEmpty());
}

TEST_F(VipLedgerFixture, PartialRefundOfAGroupLeavesTheRestRefundable)
{
    ASSERT_TRUE(deduct(0, 50, 7)); // 20 from row 2, 30 from row 3
    ASSERT_TRUE(deduct(0, -15, 8, 7));
    EXPECT_EQ(giftRemainders(), (std::vector<double>{15, 10}));
    ASSERT_TRUE(deduct(0, -35, 9, 7));
    EXPECT_EQ(giftRemainders(), (std::vector<double>{20, 40}));
    EXPECT_EQ(rowOf(QStringLiteral("select VCDMDKZ_VCD_ID, VCDMDKZ_JinE from VIPCardDetail_MultDecKaZeng order by VCDMDKZ_ID")),
              (QStringList{"2", "20", "3", "30", "2", "-15", "2", "-5", "3", "-30"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIPCardDetail where VCD_Descript='退单反充'")), "0");
    QString error;
    EXPECT_FALSE(deduct(0, -1, 10, 7, &error));
    EXPECT_EQ(error, "原会员卡付款已经全部退回,没有可以再退的金额!");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster")).toDouble(), 260);
}

TEST_F(VipLedgerFixture, RefundFindsItsPaymentByImmediatePayIdAndTheSettlementWins)
{
    setLedger(200, {30, 30});
    TVipConsumeRec immediate = consumeRec(0, 30, 0);
    immediate.ImmediaPayID = 5;
    QString error;
    ASSERT_TRUE(deduct(immediate, error)) << error.toStdString(); // from gift row 2
    ASSERT_TRUE(deduct(0, 30, 7));                                 // from gift row 3

    TVipConsumeRec byImmediate = consumeRec(0, -30, 8);
    byImmediate.OldReturnImmediaPayID = 5;
    ASSERT_TRUE(deduct(byImmediate, error)) << error.toStdString();
    EXPECT_EQ(giftRemainders(), (std::vector<double>{30, 0}));

    // Both payments named: the settlement's deduction is the one given back.
    TVipConsumeRec both = consumeRec(0, -30, 9, 7);
    both.OldReturnImmediaPayID = 5;
    ASSERT_TRUE(deduct(both, error)) << error.toStdString();
    EXPECT_EQ(giftRemainders(), (std::vector<double>{30, 30}));
}

TEST_F(VipLedgerFixture, GiftRowsAreGivenBackToTheCent)
{
    setLedger(200, {19.6, 40});
    ASSERT_TRUE(deduct(0, 30, 7)); // 19.60 from row 2, 10.40 from row 3
    ASSERT_TRUE(deduct(0, -19.8, 8, 7));
    std::vector<long> cents;
    for (double gift : giftRemainders())
        cents.push_back(std::lround(gift * 100));
    // Row 2 gets back the 19.60 it gave, the other 0.20 goes to row 3.
    EXPECT_EQ(cents, (std::vector<long>{1960, 2980}));
}

TEST_F(VipLedgerFixture, AmountsOfOppositeSignsAreRefused)
{
    ASSERT_TRUE(deduct(50, 30, 7));
    const QStringList before = cardTables();
    notices.sent.clear();
    for (const auto &[pay, free] : {std::pair{10.0, -5.0}, std::pair{-10.0, 5.0}}) {
        QString error;
        EXPECT_FALSE(deduct(pay, free, 8, 7, &error)) << pay << " " << free;
        EXPECT_EQ(error, "会员卡充值金额与卡赠金额须同为扣款或同为退款,不能一扣一退!");
    }
    EXPECT_EQ(cardTables(), before);
    EXPECT_TRUE(notices.sent.isEmpty());
}

namespace {

struct NewGiftCase
{
    const char *name;
    QString cardGiftEnd;  // VCM_KaZengEndDate, SQL text
    QString typeMonths;   // VCT_KaZengLimitMonths, SQL text
    QString expectedEnd;
};

void PrintTo(const NewGiftCase &c, std::ostream *os)
{
    *os << c.name;
}

class VipLedgerNewGift : public VipLedgerFixture, public ::testing::WithParamInterface<NewGiftCase>
{
};

} // namespace

TEST_P(VipLedgerNewGift, RefundRemainderWithoutAGiftRowBecomesASpendableGift)
{
    const NewGiftCase &c = GetParam();
    exec(QStringLiteral("update VIPCardMaster set VCM_KaZengEndDate=%1 where VCM_ID=1001").arg(c.cardGiftEnd));
    exec(QStringLiteral("update VipCardType set VCT_KaZengLimitMonths=%1 where VCT_No='T1'").arg(c.typeMonths));
    setLedger(200, {});
    // The bill was paid with this card's money and another card's gift; the refund credits
    // that gift to this card.
    ASSERT_TRUE(deduct(30, 0, 7));
    TVipConsumeRec refund = consumeRec(-30, -20, 8, 7);
    QString error;
    ASSERT_TRUE(deduct(refund, error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(refund.Balance, 220);
    EXPECT_DOUBLE_EQ(refund.BalanceOfFree, 20);
    EXPECT_EQ(rowOf(QStringLiteral("select VCD_DRMoney, VCD_DRMoneyOfFree, VCD_Balance from VIPCardDetail where VCD_SettleID=8 and VCD_Flag='D'")),
              (QStringList{"-30", "0", "220"}));
    EXPECT_EQ(rowOf(QStringLiteral("select VCD_CRMoney, VCD_KaZengBalance, VCD_Balance, VCD_KaZengBeginDate, VCD_KaZengEndDate "
                                   "from VIPCardDetail where VCD_Flag='F'")),
              (QStringList{"20", "20", "220", "2026-12-12", c.expectedEnd}));
    ASSERT_TRUE(deduct(0, 20, 9, 0, &error)) << error.toStdString();
    EXPECT_EQ(giftRemainders(), (std::vector<double>{0}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster")).toDouble(), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Validity, VipLedgerNewGift,
    ::testing::Values(NewGiftCase{"UntilTheCardsGiftEnd", "'2027-06-30'", "6", "2027-06-30"},
                      NewGiftCase{"CardsGiftEndPassedTypeMonths", "'2026-01-31'", "6", "2027-06-12"},
                      NewGiftCase{"TypeMonths", "NULL", "3", "2027-03-12"},
                      NewGiftCase{"NoLimit", "NULL", "NULL", "9999-12-31"}),
    [](const ::testing::TestParamInfo<NewGiftCase> &info) { return std::string(info.param.name); });

TEST_F(VipLedgerFixture, TamperedBalanceLogSurvivesTheCallersRollback)
{
    exec(QStringLiteral("update VIPCardMaster set VCM_Balance=9999, VCM_BalanceE='OTk5OS4wMA==' where VCM_ID=1001"));
    db::Connection &shared = sysset->acOkSys;
    {
        db::TransactionScope payWayChange(shared);
        shared.execute(QStringLiteral("update Master set MT_Note='changed' where MT_ID='B1'"));
        QString error;
        EXPECT_FALSE(deduct(50, 0, 7, 0, &error));
        EXPECT_EQ(error, "会员余额校验错误,会员充值或消费记录有可能被非法修改");
        // Left without a commit.
    }
    EXPECT_FALSE(shared.inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("select MT_Note from Master where MT_ID='B1'")), "");
    EXPECT_EQ(rowOf(QStringLiteral("select VCM_ID, VL_Type, VL_Descript from VIP_Log")),
              (QStringList{"1001", "余额错误", "会员余额校验错误,会员充值或消费记录有可能被非法修改"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='D'")), "0");

    // A caller that commits keeps one log row as well.
    {
        db::TransactionScope payWayChange(shared);
        EXPECT_FALSE(deduct(50, 0, 7));
        payWayChange.commit();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIP_Log where VL_Type='余额错误'")), "2");
}

TEST_F(VipLedgerFixture, GroupRecordsOfAnotherCardAreNotGivenBack)
{
    // Card 1002's records share the group number card 1001's deduction will get.
    exec(QStringLiteral("insert into VIPCardMaster (VCM_ID, VCT_No, VCM_CardNo) values (1002, 'T1', 'A1002')"));
    exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_KaZengBalance, VCD_IfWriteOff) values (50, 1002, 'F', 0, 0)"));
    exec(QStringLiteral("insert into VIPCardDetail_MultDecKaZeng (VCDMDKZ_ID, VCDMDKZ_VCD_ID, VCDMDKZ_MultID, VCDMDKZ_JinE) values (1, 50, '1', 500)"));
    ASSERT_TRUE(deduct(0, 50, 7));
    ASSERT_EQ(scalar(QStringLiteral("select VCD_KouKaZeng_MultID from VIPCardDetail where VCD_Flag='D'")), "1");
    ASSERT_TRUE(deduct(0, -50, 8, 7));
    EXPECT_EQ(scalar(QStringLiteral("select VCD_KaZengBalance from VIPCardDetail where VCD_ID=50")), "0");
    EXPECT_EQ(giftRemainders(), (std::vector<double>{20, 40, 0}));
}

TEST_F(VipLedgerFixture, InsideACallersTransactionNoticesWaitForItsCommit)
{
    db::Connection &shared = sysset->acOkSys;
    {
        db::TransactionScope payWayChange(shared);
        ASSERT_TRUE(deduct(50, 0, 7));
        EXPECT_TRUE(notices.sent.isEmpty());
        EXPECT_EQ(scalar(QStringLiteral("select MT_VipCardNo from Master where MT_ID='B1'")), "") << "not visible before the commit";
        // Left without a commit: the deduction and its notices are gone.
    }
    EXPECT_TRUE(notices.sent.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='D'")), "0");
    {
        db::TransactionScope payWayChange(shared);
        ASSERT_TRUE(deduct(50, 0, 7));
        payWayChange.commit();
    }
    EXPECT_EQ(notices.sent.size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select MT_VipCardNo from Master where MT_ID='B1'")), "A1001");
}

TEST_F(VipLedgerFixture, FailedDeductionInsideACallersTransactionUndoesOnlyItsOwnRows)
{
    db::Connection &shared = sysset->acOkSys;
    for (int statement = 1;; ++statement) {
        setLedger(200, {20, 40});
        exec(QStringLiteral("update Master set MT_Note=NULL where MT_ID='B1'"));
        notices.sent.clear();
        bool ok = false;
        {
            db::TransactionScope payWayChange(shared);
            shared.execute(QStringLiteral("update Master set MT_Note='changed' where MT_ID='B1'"));
            shared.injectGeneralFailure(1, statement, db::DbErrorKind::Database);
            ok = deduct(0, 50, 7);
            payWayChange.commit();
        }
        const bool ranPast = shared.injectedFailurePending();
        shared.injectGeneralFailure(0);
        EXPECT_EQ(scalar(QStringLiteral("select MT_Note from Master where MT_ID='B1'")), "changed") << "statement " << statement;
        if (ranPast) {
            EXPECT_TRUE(ok);
            break;
        }
        const bool committed = scalar(QStringLiteral("select count(*) from VIPCardDetail where VCD_Flag='D'")) == "1";
        if (!committed) {
            EXPECT_FALSE(ok) << "statement " << statement;
            EXPECT_EQ(giftRemainders(), (std::vector<double>{20, 40})) << "statement " << statement;
            EXPECT_TRUE(notices.sent.isEmpty()) << "statement " << statement;
        }
    }
}

// A card-message service that names one WeChat account for every card.
class OneAccountCardMessages : public CardMessageService
{
public:
    std::optional<QByteArray> post(const QString &path, const QString &) override
    {
        if (path == UWeiXinMsg::kAccountsPath)
            return QByteArray(R"({"result":[{"WVM_WXUserID":"wx-1","WVM_WXKB_CardCode":"c-1"}]})");
        return QByteArray("{}");
    }
};

// The deduction with its real notices: the SMS queue and the WeChat messages.
class VipLedgerFailures : public VipLedgerFixture, public ::testing::WithParamInterface<db::DbErrorKind>
{
protected:
    void SetUp() override
    {
        VipLedgerFixture::SetUp();
        exec(QStringLiteral("insert into Sys_SysInfo (SI_VIPWithCenter, SI_CS_ID, SI_CS_Name) values (0, 8801, '星光店')"));
        exec(QStringLiteral("insert into VipMobileMsgSet (MMS_No, MMS_UsedFlag, MMS_Msgs) values (19, 1, 'CS会员SJ在RM消费JE元,余额YE')"));
        exec(QStringLiteral("insert into WX_MsgTemplate (WMT_ID, WMT_TemplateID, WMT_CallBack, WMT_TemplateType) values "
                            "(3, 'tpl-consume', 'http://wx.example/card?a=1', 'vipxiaofei')"));
        noticesInUse = &m_sender;
    }

    OneAccountCardMessages m_cardMessages;
    VipNoticeSender m_sender{nullptr, m_cardMessages};

    // Runs `action` with a failure of the parameter's kind at each statement in turn and checks
    // that the card tables, counters and SMS queue read as before and no notice went out.
    // Answers how many statements the action ran.
    int expectNothingOnEveryFailure(const std::function<void()> &prepare, const std::function<bool()> &action)
    {
        db::Connection &shared = sysset->acOkSys;
        for (int statement = 0;; ++statement) {
            prepare();
            exec(QStringLiteral("delete from MobileMsgs"));
            exec(QStringLiteral("delete from WX_Msg"));
            const QStringList before = cardTables();
            shared.injectGeneralFailure(1, statement, GetParam());
            const bool ok = action();
            if (shared.injectedFailurePending()) {
                shared.injectGeneralFailure(0);
                EXPECT_TRUE(ok);
                EXPECT_EQ(scalar(QStringLiteral("select count(*) from MobileMsgs")), "1");
                EXPECT_EQ(scalar(QStringLiteral("select count(*) from WX_Msg")), "1");
                return statement;
            }
            EXPECT_FALSE(shared.inTransaction());
            if (!shared.isConnected()) {
                EXPECT_TRUE(shared.open(connectionString()));
            }
            // The failure may come after the commit, in the follow-ups: then the movement stands
            // whole, with its ledger row.
            const bool committed = scalar(QStringLiteral("select count(*) from VIP_Log where VL_Type='加减消费'")).toInt()
                                   > before.count(QStringLiteral("加减消费"));
            if (!committed) {
                EXPECT_FALSE(ok) << "statement " << statement + 1;
                EXPECT_EQ(cardTables(), before) << "after a failure at statement " << statement + 1;
            } else {
                EXPECT_TRUE(ok) << "statement " << statement + 1;
            }
        }
    }
};

TEST_P(VipLedgerFailures, MultiRowGiftDeductionLeavesNothingBehind)
{
    const int statements = expectNothingOnEveryFailure([this] { setLedger(200, {20, 40}); },
                                                       [this] { return deduct(10, 50, 7); });
    EXPECT_GT(statements, 10);
}

TEST_P(VipLedgerFailures, RefundLeavesNothingBehind)
{
    const int statements = expectNothingOnEveryFailure(
        [this] {
            setLedger(200, {20, 40});
            exec(QStringLiteral("delete from VIPCardDetail_MultDecKaZeng"));
            exec(QStringLiteral("delete from VIP_Log"));
            exec(QStringLiteral("delete from AutoSerialNo"));
            ASSERT_TRUE(deduct(10, 50, 7));
            exec(QStringLiteral("delete from VIP_Log"));
        },
        [this] { return deduct(-10, -50, 8, 7); });
    EXPECT_GT(statements, 10);
}

TEST_P(VipLedgerFailures, SecondRefundOfAPaymentLeavesNothingBehind)
{
    const int statements = expectNothingOnEveryFailure(
        [this] {
            setLedger(200, {20, 40});
            exec(QStringLiteral("delete from VIPCardDetail_MultDecKaZeng"));
            exec(QStringLiteral("delete from AutoSerialNo"));
            ASSERT_TRUE(deduct(10, 50, 7));
            ASSERT_TRUE(deduct(-5, -20, 8, 7));
            exec(QStringLiteral("delete from VIP_Log"));
        },
        [this] { return deduct(-5, -30, 9, 7); });
    EXPECT_GT(statements, 10);
}

TEST_P(VipLedgerFailures, RefundCreditingANewGiftLeavesNothingBehind)
{
    const int statements = expectNothingOnEveryFailure(
        [this] {
            setLedger(200, {});
            exec(QStringLiteral("delete from AutoSerialNo"));
            ASSERT_TRUE(deduct(30, 0, 7));
            exec(QStringLiteral("delete from VIP_Log"));
        },
        [this] { return deduct(-30, -20, 8, 7); });
    EXPECT_GT(statements, 10);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, VipLedgerFailures,
                         ::testing::Values(db::DbErrorKind::GeneralFailure, db::DbErrorKind::Database),
                         [](const ::testing::TestParamInfo<db::DbErrorKind> &info) {
                             return info.param == db::DbErrorKind::GeneralFailure ? std::string("GeneralFailure")
                                                                                   : std::string("Database");
                         });

TEST_F(VipLedgerFixture, TwoStationsCannotOverdrawOneCard)
{
    setLedger(200, {});
    constexpr int rounds = 4;
    int successes = 0;
    for (int round = 0; round < rounds; ++round) {
        setLedger(200, {});
        std::latch start(2);
        std::atomic<int> done{0};
        auto station = [&] {
            db::Connection own;
            if (!own.open(connectionString()))
                return;
            VipLedger ledger(own, VipServices{}, QStringLiteral("收银员"));
            TVipConsumeRec rec = consumeRec(150, 0, 7);
            QString error;
            start.arrive_and_wait();
            if (ledger.VipDeduct(error, rec))
                ++done;
        };
        std::thread a(station);
        std::thread b(station);
        a.join();
        b.join();
        EXPECT_EQ(done.load(), 1) << "round " << round;
        successes += done.load();
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select VCM_Balance from VIPCardMaster where VCM_ID=1001")).toDouble(), 50);
    }
    EXPECT_EQ(successes, rounds);
}

// Run by TwoProcessesAppendDistinctKeys in two child processes.
TEST(VipLedgerChild, AppendLogRows)
{
    const QString target = qEnvironmentVariable("MC_LEDGER_CHILD_DB");
    if (target.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    db::Connection own;
    ASSERT_TRUE(own.open(target));
    for (int i = 0; i < 100; ++i)
        AppendVipLog(own, QStringLiteral("1001"), QStringLiteral("测试"), QString::number(i), QString(), QString(),
                     QStringLiteral("2026-12-12 21:30"), QString());
}

TEST_F(VipLedgerFixture, TwoProcessesAppendDistinctKeys)
{
    exec(QStringLiteral("insert into VIP_Log (VL_ID, VCM_ID, VL_Type) values (7, 1001, '旧')"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MC_LEDGER_CHILD_DB"), connectionString());
    QProcess first;
    QProcess second;
    for (QProcess *child : {&first, &second}) {
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=VipLedgerChild.AppendLogRows")});
    }
    for (QProcess *child : {&first, &second}) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct VL_ID) from VIP_Log where VL_Type='测试'")), "200");
    // Seeded from the row already there.
    EXPECT_EQ(scalar(QStringLiteral("select min(VL_ID) from VIP_Log where VL_Type='测试'")), "8");
    EXPECT_EQ(scalar(QStringLiteral("select max(VL_ID) from VIP_Log")), "207");
}

namespace {

// A member cloud service that answers as told and records what it was sent.
class FakeCloudLedger : public VipCloudLedger
{
public:
    bool loadStoreInfo(QString &errMsg, bool &cloud) override
    {
        errMsg = storeError;
        cloud = atCloud;
        return storeError.isEmpty();
    }
    bool cardDeduct(QString &errMsg, TVipConsumeRec &rec) override
    {
        sent << rec.VipID;
        errMsg = deductError;
        rec.Balance = 77;
        return deductError.isEmpty();
    }
    std::optional<VipBalanceSums> queryBalances(const QString &) override { return VipBalanceSums{70, 7, 0, 9}; }

    bool atCloud = true;
    QString storeError;
    QString deductError;
    QStringList sent;
};

} // namespace

TEST_F(VipLedgerFixture, CloudFormWritesNoLocalTableAndSendsNoNotice)
{
    FakeCloudLedger cloud;
    VipLedger atCloud(sysset->acOkSys, VipServices{&cloud, &notices}, QStringLiteral("收银员"));
    const QStringList before = cardTables();
    TVipConsumeRec rec = consumeRec(50, 10, 7);
    QString error;
    ASSERT_TRUE(atCloud.VipDeduct(error, rec));
    EXPECT_DOUBLE_EQ(rec.Balance, 77);
    cloud.deductError = QStringLiteral("会员卡扣款失败！卡已冻结");
    EXPECT_FALSE(atCloud.VipDeduct(error, rec));
    EXPECT_EQ(error, cloud.deductError);
    EXPECT_EQ(cloud.sent, (QStringList{"1001", "1001"}));
    EXPECT_EQ(cardTables(), before);
    EXPECT_TRUE(notices.sent.isEmpty());

    double paid = 0, gift = 0, limited = 0, giftAllDates = 0;
    EXPECT_DOUBLE_EQ(atCloud.GetVipBalances(QStringLiteral("1001"), paid, gift, limited, giftAllDates), 77);
    EXPECT_DOUBLE_EQ(giftAllDates, 9);

    // A store identity that cannot be read fails the operation; it never turns local.
    cloud.storeError = QStringLiteral("no such table: Sys_SysInfo");
    EXPECT_FALSE(atCloud.VipDeduct(error, rec));
    EXPECT_EQ(error, cloud.storeError);
    EXPECT_EQ(cardTables(), before);
    // A local store's deduction goes to the card tables.
    cloud.storeError.clear();
    cloud.atCloud = false;
    EXPECT_TRUE(atCloud.VipDeduct(error, rec));
    EXPECT_EQ(cloud.sent.size(), 2);
    EXPECT_NE(cardTables(), before);
}
