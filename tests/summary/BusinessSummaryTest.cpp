// The business summary's query: which bills the filter boxes select, and what each cell of a
// bill's row holds.
#include "BusinessSummaryFixture.h"

#include "summary/BusinessSummaryColumns.h"
#include "summary/BusinessSummaryStatement.h"
#include "bills/BillMoney.h"
#include "payment/PayWayReversal.h"
#include "payment/PaymentSave.h"
#include "core/TSysset.h"

#include <functional>
#include <string>

namespace {

class BusinessSummaryFilterTest : public BusinessSummaryFixture
{
protected:
    void SetUp() override
    {
        BusinessSummaryFixture::SetUp();
        // Consumed bills opened at 20:00, 23:30, 01:30 (next day) and 02:30; two cancelled ones.
        addBill(QStringLiteral("H1"), QStringLiteral("A08"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
                QStringLiteral("2026-12-10 20:00:00"), QStringLiteral("2026-12-10 22:05:00"),
                {{QStringLiteral("MT_ReserveFlag"), QStringLiteral("1")},
                 {QStringLiteral("MT_ReserveClerkNo"), QStringLiteral("'S1'")},
                 {QStringLiteral("MT_ReserveClerk"), QStringLiteral("N'张三'")}});
        addBill(QStringLiteral("H2"), QStringLiteral("800"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
                QStringLiteral("2026-12-10 23:30:00"), QStringLiteral("2026-12-11 01:00:00"),
                {{QStringLiteral("MT_ReserveFlag"), QStringLiteral("1")},
                 {QStringLiteral("MT_ReserveClerkNo"), QStringLiteral("'S2'")},
                 {QStringLiteral("MT_ReserveClerk"), QStringLiteral("N'李四'")}});
        addBill(QStringLiteral("H3"), QStringLiteral("18"), QStringLiteral("2026-12-10"), QStringLiteral("I"),
                QStringLiteral("2026-12-11 01:30:00"), QString());
        addBill(QStringLiteral("H4"), QStringLiteral("B01"), QStringLiteral("2026-12-11"), QStringLiteral("O"),
                QStringLiteral("2026-12-11 02:30:00"), QStringLiteral("2026-12-11 03:00:00"));
        addBill(QStringLiteral("H5"), QStringLiteral("B01"), QStringLiteral("2026-12-11"), QStringLiteral("X"), QString(), QString());
        addBill(QStringLiteral("H6"), QStringLiteral("A08"), QStringLiteral("2026-12-10"), QStringLiteral("C"), QString(), QString());
        // Lines ordered at 20:10 (H1), 23:40 (H2), without an input time (H3); H4 has none.
        addLine(QStringLiteral("H1"), QStringLiteral("N"), QStringLiteral("000001"), QStringLiteral("啤酒"), 48, 1,
                {{QStringLiteral("F_InputTime"), QStringLiteral("'2026-12-10 20:10:00'")}});
        addLine(QStringLiteral("H2"), QStringLiteral("N"), QStringLiteral("000001"), QStringLiteral("啤酒"), 48, 1,
                {{QStringLiteral("F_InputTime"), QStringLiteral("'2026-12-10 23:40:00'")}});
        addLine(QStringLiteral("H3"), QStringLiteral("N"), QStringLiteral("000002"), QStringLiteral("果盘"), 68, 1);
        // Today's bill lives in the current tables.
        exec(QStringLiteral("insert into Master (MT_ID, R_No, MT_Date, MT_State, MT_CheckInDateTime) "
                            "values ('M1', 'A08', '2026-12-12', 'I', '2026-12-12 21:00:00')"));
    }
};

TEST_F(BusinessSummaryFilterTest, SelectsTheBillsOfTheBoxes)
{
    struct Case
    {
        const char *name;
        std::function<void(SummaryFilterValues &)> set;
        QStringList bills; // in room order
    };
    const QList<Case> cases = {
        {"a closed range reads the history tables between the dates", [](SummaryFilterValues &) {},
         {QStringLiteral("H3"), QStringLiteral("H2"), QStringLiteral("H1"), QStringLiteral("H4")}},
        {"the business date alone reads the current tables",
         [](SummaryFilterValues &v) { v.beginDate = v.endDate = QStringLiteral("2026-12-12"); }, {QStringLiteral("M1")}},
        {"one closed day", [](SummaryFilterValues &v) { v.beginDate = v.endDate = QStringLiteral("2026-12-11"); },
         {QStringLiteral("H4")}},
        {"cancelled rooms ignore region, department, salesman and times",
         [](SummaryFilterValues &v) {
             v.cancelledRooms = true;
             v.regionName = QStringLiteral("B区");
             v.departmentNo = QStringLiteral("02");
             v.salesman = QStringLiteral("无此人");
             v.checkInBegin = QString();
             v.orderEnd = QStringLiteral("xx");
         },
         {QStringLiteral("H6"), QStringLiteral("H5")}},
        {"a check-in window across midnight, 20:00 to 02:00",
         [](SummaryFilterValues &v) {
             v.checkInBegin = QStringLiteral("20:00:00");
             v.checkInEnd = QStringLiteral("02:00:00");
         },
         {QStringLiteral("H3"), QStringLiteral("H2"), QStringLiteral("H1")}},
        {"equal check-in times select the whole day",
         [](SummaryFilterValues &v) { v.checkInBegin = v.checkInEnd = QStringLiteral("23:00:00"); },
         {QStringLiteral("H3"), QStringLiteral("H2"), QStringLiteral("H1"), QStringLiteral("H4")}},
        {"a check-in window within the day",
         [](SummaryFilterValues &v) {
             v.checkInBegin = QStringLiteral("21:00:00");
             v.checkInEnd = QStringLiteral("23:59:59");
         },
         {QStringLiteral("H2")}},
        {"an order-time window passes lines without input time and bills without lines",
         [](SummaryFilterValues &v) {
             v.orderBegin = QStringLiteral("23:35:00");
             v.orderEnd = QStringLiteral("23:45:00");
         },
         {QStringLiteral("H3"), QStringLiteral("H2"), QStringLiteral("H4")}},
        {"an order-time window across midnight",
         [](SummaryFilterValues &v) {
             v.orderBegin = QStringLiteral("23:50:00");
             v.orderEnd = QStringLiteral("20:10:00");
         },
         {QStringLiteral("H3"), QStringLiteral("H1"), QStringLiteral("H4")}},
        {"equal order times pass every line",
         [](SummaryFilterValues &v) { v.orderBegin = v.orderEnd = QStringLiteral("23:40:00"); },
         {QStringLiteral("H3"), QStringLiteral("H2"), QStringLiteral("H1"), QStringLiteral("H4")}},
        {"a region by name", [](SummaryFilterValues &v) { v.regionName = QStringLiteral("B区"); },
         {QStringLiteral("H2"), QStringLiteral("H4")}},
        {"a department with its sub-departments", [](SummaryFilterValues &v) { v.departmentNo = QStringLiteral("01"); },
         {QStringLiteral("H1")}},
        {"a salesman by name", [](SummaryFilterValues &v) { v.salesman = QStringLiteral("李四"); }, {QStringLiteral("H2")}},
        {"a salesman name with a quote selects nothing and breaks nothing",
         [](SummaryFilterValues &v) { v.salesman = QStringLiteral("O'Neil"); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SummaryFilterValues values = rangeValues(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-11"));
        c.set(values);
        EXPECT_EQ(billIds(runSummary(values)), c.bills);
    }
}

TEST_F(BusinessSummaryFilterTest, AWholeDayCheckInWindowLeavesOutOnlyBillsWithoutACheckInTime)
{
    // The whole-day window is asked as "has a check-in time": it must select what the converted
    // time between the ends selects, at both ends of the day and for a bill never opened.
    addBill(QStringLiteral("E1"), QStringLiteral("A08"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
            QStringLiteral("2026-12-10 00:00:00"), QStringLiteral("2026-12-10 01:00:00"));
    addBill(QStringLiteral("E2"), QStringLiteral("A08"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
            QStringLiteral("2026-12-10 23:59:59"), QStringLiteral("2026-12-11 01:00:00"));
    addBill(QStringLiteral("E3"), QStringLiteral("A08"), QStringLiteral("2026-12-10"), QStringLiteral("O"), QString(), QString());
    const struct
    {
        const char *begin;
        const char *end;
        bool lastSecond; // E2 listed
    } windows[] = {{"00:00:00", "23:59:59", true}, {"05:00:00", "05:00:00", true}, {"00:00:00", "23:59:58", false}};
    for (const auto &w : windows) {
        SCOPED_TRACE(std::string(w.begin) + "-" + w.end);
        SummaryFilterValues values = rangeValues(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-10"));
        values.checkInBegin = QString::fromLatin1(w.begin);
        values.checkInEnd = QString::fromLatin1(w.end);
        const QStringList bills = billIds(runSummary(values));
        EXPECT_TRUE(bills.contains(QStringLiteral("E1")));
        EXPECT_EQ(bills.contains(QStringLiteral("E2")), w.lastSecond);
        EXPECT_FALSE(bills.contains(QStringLiteral("E3")));
    }
}

TEST_F(BusinessSummaryFilterTest, AnEmptyOrUnreadableTimeBoxStopsTheQueryWithAMessage)
{
    struct Case
    {
        QString SummaryFilterValues::*box;
        const char *text;
        const char *caption;
    };
    const Case cases[] = {{&SummaryFilterValues::checkInBegin, "", "开台时间始:"},
                          {&SummaryFilterValues::checkInEnd, "24:00:00", "开台时间止:"},
                          {&SummaryFilterValues::orderBegin, "ab:cd:ef", "落单时间始:"},
                          {&SummaryFilterValues::orderEnd, "  ", "落单时间止:"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        SummaryFilterValues values = rangeValues(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-11"));
        values.*c.box = QString::fromUtf8(c.text);
        const SummaryFilter filter = BuildSummaryFilter(values);
        EXPECT_FALSE(filter.ok());
        EXPECT_TRUE(filter.error.startsWith(QString::fromUtf8(c.caption))) << filter.error.toStdString();
        EXPECT_TRUE(filter.fragment.isEmpty());
    }
}

TEST_F(BusinessSummaryFilterTest, RoomTextIsAPartOfTheNameMatchedLiterally)
{
    addBill(QStringLiteral("H7"), QStringLiteral("A'1"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
            QStringLiteral("2026-12-10 21:00:00"), QStringLiteral("2026-12-10 22:00:00"));
    const SummaryFilterValues values = rangeValues(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-11"));
    EXPECT_EQ(billIds(runSummary(values, QStringLiteral("8"))),
              (QStringList{QStringLiteral("H3"), QStringLiteral("H2"), QStringLiteral("H1")}));
    EXPECT_EQ(billIds(runSummary(values, QStringLiteral(" A'1 "))), QStringList{QStringLiteral("H7")});
    EXPECT_TRUE(billIds(runSummary(values, QStringLiteral("_"))).isEmpty());
    EXPECT_TRUE(billIds(runSummary(values, QStringLiteral("%"))).isEmpty());
    EXPECT_TRUE(billIds(runSummary(values, QStringLiteral("[A]"))).isEmpty());
}

} // namespace

namespace {

// One bill of ten beer lines (480), a service money of 50, a cash and a member-card payment, a
// flower payment without flower items, two hostess cash-outs and a recharge; and one bill of
// the commissioned category "A_B" and the item "X]'Y".
class BusinessSummaryCellsTest : public BusinessSummaryFixture
{
protected:
    void SetUp() override
    {
        BusinessSummaryFixture::SetUp();
        addBill(QStringLiteral("H1"), QStringLiteral("A08"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
                QStringLiteral("2026-12-10 20:00:00"), QStringLiteral("2026-12-10 22:05:00"),
                {{QStringLiteral("MT_ReserveFlag"), QStringLiteral("1")},
                 {QStringLiteral("MT_ReserveClerkNo"), QStringLiteral("'S1'")},
                 {QStringLiteral("MT_ReserveClerk"), QStringLiteral("N'张三'")},
                 {QStringLiteral("MT_ReserveClerks"), QStringLiteral("N'张三,李四'")},
                 {QStringLiteral("MT_ServiceMoney"), QStringLiteral("50")},
                 {QStringLiteral("MT_CancelCheckOutTimes"), QStringLiteral("2")},
                 {QStringLiteral("MT_PayedMoney"), QStringLiteral("530")},
                 {QStringLiteral("MT_PayedMoney_NoSum"), QStringLiteral("0")},
                 {QStringLiteral("MT_VIP_YingYeShouRuE"), QStringLiteral("100")},
                 {QStringLiteral("MT_WillPayAfterRound"), QStringLiteral("530")},
                 {QStringLiteral("MT_TiChengJinE"), QStringLiteral("400")}});
        for (int line = 0; line < 10; ++line)
            addLine(QStringLiteral("H1"), QStringLiteral("N"), QStringLiteral("000001"), QStringLiteral("啤酒"), 48, 1,
                    {{QStringLiteral("F_InputTime"), QStringLiteral("'2026-12-10 20:10:00'")},
                     {QStringLiteral("F_SaleXianChouE"), QStringLiteral("2")}});
        addLine(QStringLiteral("H1"), QStringLiteral("P"), QStringLiteral("01"), QStringLiteral("现金"), 380, 1);
        addLine(QStringLiteral("H1"), QStringLiteral("P"), QStringLiteral("02"), QStringLiteral("会员卡"), 150, 1,
                {{QStringLiteral("F_VipPayedOfZengSong"), QStringLiteral("50")}});
        addLine(QStringLiteral("H1"), QStringLiteral("P"), QStringLiteral("03"), QStringLiteral("银行卡"), 99, 1,
                {{QStringLiteral("F_FlowerFlag"), QStringLiteral("1")}});
        exec(QStringLiteral("insert into GongGuanTiXianDetail (GGTX_MasterID, GGTX_JinE, ggtx_GSJine) values ('H1', 300, 30)"));
        exec(QStringLiteral("insert into GongGuanTiXianDetail (GGTX_MasterID, GGTX_JinE, ggtx_GSJine) values ('H1', 200, 20)"));
        exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_FolioMasterID, VCD_CRMoney, "
                            "VCD_IfWriteOff) values (1, 1, 'C', '2026-12-10', 'H1', 1000, 0)"));
        exec(QStringLiteral("insert into MasterReserveClerks (MRC_MT_ID, MRC_ReserverClerkNo, MRC_ReserverClerk, MRC_MasterFlag) "
                            "values ('H1', 'S1', N'张三', 1)"));

        addBill(QStringLiteral("H2"), QStringLiteral("800"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
                QStringLiteral("2026-12-10 21:00:00"), QStringLiteral("2026-12-10 21:59:00"));
        addLine(QStringLiteral("H2"), QStringLiteral("N"), QStringLiteral("000005"), QStringLiteral("杂项"), 10, 3);
        addLine(QStringLiteral("H2"), QStringLiteral("N"), QStringLiteral("000003"), QStringLiteral("X]'Y"), 25, 2);
        addLine(QStringLiteral("H2"), QStringLiteral("N"), QStringLiteral("000002"), QStringLiteral("果盘"), 68, 1,
                {{QStringLiteral("F_DisRate"), QStringLiteral("0.5")}});
        addLine(QStringLiteral("H2"), QStringLiteral("F"), QStringLiteral("000002"), QStringLiteral("果盘"), 68, 1);
        addLine(QStringLiteral("H2"), QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("啤酒"), 48, 2,
                {{QStringLiteral("F_AutoFreed"), QStringLiteral("1")}});
        addLine(QStringLiteral("H2"), QStringLiteral("F"), QStringLiteral("000001"), QStringLiteral("啤酒"), 48, 1,
                {{QStringLiteral("F_FreeType"), QStringLiteral("1")}});
    }

    db::ResultSet tenth() { return runSummary(rangeValues(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-10"))); }
};

TEST_F(BusinessSummaryCellsTest, APayWayNamedAsAnotherWayOrAsTheBandsOwnColumnKeepsItsOwnColumn)
{
    // A way named "小计" used to share its name with the band's subtotal, which then read the way.
    addLine(QStringLiteral("H2"), QStringLiteral("P"), QStringLiteral("04"), QStringLiteral("现金"), 7, 1);
    addLine(QStringLiteral("H2"), QStringLiteral("P"), QStringLiteral("05"), QStringLiteral("小计"), 11, 1);
    const db::ResultSet result = tenth();
    EXPECT_EQ(cell(result, QStringLiteral("H1"), QStringLiteral("付款_现金_Y")), QStringLiteral("380"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("付款_现金(04)_Y")), QStringLiteral("7"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("付款_小计(05)_Y")), QStringLiteral("11"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("付款_小计_Y")), QStringLiteral("18"));
}

TEST_F(BusinessSummaryCellsTest, AFlowerPaymentPaidAnotherWayLeavesTheBillsTakingsAsTheViewerShowsThem)
{
    // H1's flower payment (bank card 99) paid by Alipay instead, through the payment save and the
    // pay-way change's reversal, its group having no order number (the cash line of 0).
    exec(QStringLiteral("insert into PayWay (PW_No, PW_Name) values ('01', N'现金'), ('02', N'会员卡'), ('03', N'银行卡'), "
                        "('04', N'支付宝')"));
    exec(QStringLiteral("update His_Folio set F_ImmediaPayID=9, F_ReturnedQuantity=0 where MT_ID='H1' and F_FlowerFlag=1"));
    BillMoney(*sysset).RecalcHisMasterPayments(QStringLiteral("H1"));
    const auto takings = [this] {
        const db::ResultSet result = tenth();
        return QStringList{cell(result, QStringLiteral("H1"), QStringLiteral("N_实收_Y")),
                           cell(result, QStringLiteral("H1"), QStringLiteral("付款_小计_Y")),
                           scalar(QStringLiteral("select MT_PayedMoney from His_Master where MT_ID='H1'"))};
    };
    // Re-summed from the lines: the card's income of 100 is no line's, so 530 − 150 by card.
    const QStringList before = takings();
    ASSERT_EQ(before, (QStringList{"380", "530", "530"}));

    PayWayChangeInput change;
    change.masterId = QStringLiteral("H1");
    change.groupKind = 0;
    change.groupId = 9;
    change.lineIds = {scalar(QStringLiteral("select F_ID from His_Folio where MT_ID='H1' and F_FlowerFlag=1")).toLongLong()};
    change.businessDate = QLatin1String(BusinessDate);
    PayWayReversal reversal(change, VipServices{}, {});
    PaymentPlan plan;
    plan.masterId = QStringLiteral("H1");
    plan.alipay = 99;
    NewPaymentGroup group;
    group.immediaPayId = 9;
    const PaymentSaveOutcome outcome = PaymentSave(*sysset, VipServices{}).save(plan, group, &reversal);
    ASSERT_TRUE(outcome.saved) << outcome.message.toStdString();

    EXPECT_EQ(takings(), before);
    const db::ResultSet result = tenth();
    for (const QString &field : fieldNames(result))
        EXPECT_FALSE(field.startsWith(QStringLiteral("付款_支付宝"))) << field.toStdString();
}

TEST_F(BusinessSummaryCellsTest, APaymentLineOfNoAmountIsNoPayWayColumn)
{
    // The cash line of 0 a re-entered payment writes to give its group an order number.
    addLine(QStringLiteral("H2"), QStringLiteral("P"), QStringLiteral("09"), QStringLiteral("团购"), 0, 1);
    const db::ResultSet result = tenth();
    for (const QString &field : fieldNames(result))
        EXPECT_FALSE(field.contains(QStringLiteral("团购"))) << field.toStdString();
    EXPECT_EQ(cell(result, QStringLiteral("H1"), QStringLiteral("付款_现金_Y")), QStringLiteral("380"));
}

TEST_F(BusinessSummaryCellsTest, EachBillIsOneRowWithItsHeaderAmountsOnceAndEachLineOnce)
{
    const db::ResultSet result = tenth();
    ASSERT_EQ(billIds(result), (QStringList{QStringLiteral("H2"), QStringLiteral("H1")}));
    const struct
    {
        const char *field;
        const char *value;
    } cells[] = {
        {"N_服务费_Y", "50"},                // not once per line
        {"计提成消费_酒水_Y", "480"},        // ten lines of 48, not doubled by the two cash-outs
        {"计提成消费_小计_Y", "480"},
        {"计提成消费_现抽_Y", "20"},
        {"N_消费合计_Y", "480"},
        {"N_现抽合计_Y", "20"},
        {"N_公司加收_Y", "50"},              // cash-outs 30 + 20
        {"会员_充值_Y", "1000"},
        {"付款_现金_Y", "380"},
        {"付款_会员本金_Y", "100"},
        {"付款_会员卡赠_Y", "50"},
        {"付款_小计_Y", "530"},               // the flower payment is not a bill payment
        {"N_实收_Y", "480"},                  // 530 − 150 by card + 100 card income
        {"N_总时长_N", "125"},
        {"N_时长_N", "2小时5分钟"},
        {"N_开台_N", "20:00:00"},
        {"N_离台_N", "22:05:00"},
        {"N_反结账_N", "2"},                  // a count, not a time
        {"N_状态_N", "已离台"},
        {"N_部门_N", "销售一组"},
        {"N_订房人_N", "张三,李四"},
        {"N_房费_Y", "300"},
        {"业务提成_提成额_Y", "400"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(cell(result, QStringLiteral("H1"), QString::fromUtf8(c.field)).toStdString(), c.value) << c.field;
}

TEST_F(BusinessSummaryCellsTest, ColumnsComeFromTheDataWithNamesThatCannotShiftTheParts)
{
    const db::ResultSet result = tenth();
    const QStringList fields = fieldNames(result);
    // A category with "_" keeps three parts; an item with "]" and a quote keeps its name.
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("计提成消费_A＿B_Y")), QStringLiteral("30"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("计提成消费_X]'Y_Y")), QStringLiteral("50"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("不计提成消费_小吃_Y")), QStringLiteral("34"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("业务送_小吃_Y")), QStringLiteral("68"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("例送_酒水_Y")), QStringLiteral("96"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("其他赠送_赠存酒_Y")), QStringLiteral("48"));
    for (const QString &field : fields)
        EXPECT_EQ(field.count(u'_'), 2) << field.toStdString();
    // The flower payment alone opens no flower block.
    for (const QString &field : fields)
        EXPECT_FALSE(field.startsWith(QStringLiteral("花单")) || field.contains(QStringLiteral("花单公司"))) << field.toStdString();
    // Fields in the window's order.
    const auto at = [&](const char *name) { return fields.indexOf(QString::fromUtf8(name)); };
    EXPECT_EQ(fields.first(), QStringLiteral("基本信息_日期_N"));
    EXPECT_LT(at("计提成消费_酒水_Y"), at("计提成消费_X]'Y_Y"));
    EXPECT_LT(at("计提成消费_现抽_Y"), at("不计提成消费_小吃_Y"));
    EXPECT_LT(at("付款_会员卡赠_Y"), at("付款_小计_Y"));
    EXPECT_LT(at("例送_酒水_Y"), at("其他赠送_赠存酒_Y"));
    EXPECT_EQ(fields.last(), QStringLiteral("N_发票税_Y"));
}

TEST_F(BusinessSummaryCellsTest, FlowerItemsOpenTheFlowerBlock)
{
    addLine(QStringLiteral("H2"), QStringLiteral("N"), QStringLiteral("000004"), QStringLiteral("玫瑰"), 99, 2,
            {{QStringLiteral("F_FlowerFlag"), QStringLiteral("1")}, {QStringLiteral("F_HDTC_GongSi"), QStringLiteral("40")}});
    const db::ResultSet result = tenth();
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("花单项目_玫瑰_Y")), QStringLiteral("198"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("花单项目_小计_Y")), QStringLiteral("198"));
    EXPECT_EQ(cell(result, QStringLiteral("H1"), QStringLiteral("花单收款_银行卡_Y")), QStringLiteral("99"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("N_花单公司收入_Y")), QStringLiteral("40"));
    // Flower items are not consumption.
    EXPECT_EQ(cell(result, QStringLiteral("H2"), QStringLiteral("N_消费合计_Y")), QStringLiteral("114"));
}

TEST_F(BusinessSummaryCellsTest, ColumnsOfOneCodeInAnyCaseAreOneAndFollowTheCollation)
{
    // Flower payments are keyed by their line's name: names equal without regard to case share a
    // column, and the columns come in the order the database's collation sorts their codes.
    const Columns flower{{QStringLiteral("F_FlowerFlag"), QStringLiteral("1")}};
    addLine(QStringLiteral("H1"), QStringLiteral("P"), QStringLiteral("05"), QStringLiteral("微信"), 30, 1, flower);
    addLine(QStringLiteral("H1"), QStringLiteral("P"), QStringLiteral("07"), QStringLiteral("挂账"), 20, 1, flower);
    addLine(QStringLiteral("H1"), QStringLiteral("P"), QStringLiteral("12"), QStringLiteral("Tips"), 5, 1, flower);
    addLine(QStringLiteral("H2"), QStringLiteral("P"), QStringLiteral("12"), QStringLiteral("TIPS "), 7, 1, flower);
    addLine(QStringLiteral("H2"), QStringLiteral("N"), QStringLiteral("000004"), QStringLiteral("玫瑰"), 99, 1, flower);
    const db::ResultSet result = tenth();
    const QStringList fields = fieldNames(result);
    const QStringList tips = fields.filter(QStringLiteral("ips"), Qt::CaseInsensitive);
    ASSERT_EQ(tips.size(), 1) << tips.join(u' ').toStdString();
    EXPECT_EQ(cell(result, QStringLiteral("H1"), tips.first()), QStringLiteral("5"));
    EXPECT_EQ(cell(result, QStringLiteral("H2"), tips.first()), QStringLiteral("7"));
    EXPECT_LT(fields.indexOf(QStringLiteral("花单收款_挂账_Y")), fields.indexOf(QStringLiteral("花单收款_微信_Y")));
    EXPECT_EQ(cell(result, QStringLiteral("H1"), QStringLiteral("花单收款_小计_Y")), QStringLiteral("154")); // 99 + 30 + 20 + 5
}

TEST_F(BusinessSummaryCellsTest, TheMemberCardPairNeedsSalesmanRowsAndSurvivesARegion)
{
    SummaryFilterValues values = rangeValues(QStringLiteral("2026-12-10"), QStringLiteral("2026-12-10"));
    values.regionName = QStringLiteral("A区");
    const db::ResultSet withRegion = runSummary(values);
    EXPECT_EQ(cell(withRegion, QStringLiteral("H1"), QStringLiteral("付款_会员本金_Y")), QStringLiteral("100"));
    EXPECT_EQ(cell(withRegion, QStringLiteral("H1"), QStringLiteral("付款_会员卡赠_Y")), QStringLiteral("50"));

    exec(QStringLiteral("delete from MasterReserveClerks"));
    EXPECT_EQ(cell(tenth(), QStringLiteral("H1"), QStringLiteral("付款_会员本金_Y")), QStringLiteral("<no field>"));
}

TEST_F(BusinessSummaryCellsTest, WrittenOffRechargesAndWithdrawnPaymentsAreLeftOut)
{
    // A recharge of H1 written off since, and a payment of H1 flagged as a cash-out.
    exec(QStringLiteral("insert into VIPCardDetail (VCD_ID, VCM_ID, VCD_Flag, VCD_SysDate, VCD_FolioMasterID, VCD_CRMoney, "
                        "VCD_IfWriteOff) values (2, 1, 'C', '2026-12-10', 'H1', 500, 1)"));
    addLine(QStringLiteral("H1"), QStringLiteral("P"), QStringLiteral("01"), QStringLiteral("现金"), 70, 1,
            {{QStringLiteral("F_CXMT_TiXianFlag"), QStringLiteral("1")}});
    const db::ResultSet result = tenth();
    EXPECT_EQ(cell(result, QStringLiteral("H1"), QStringLiteral("会员_充值_Y")), QStringLiteral("1000"));
    EXPECT_EQ(cell(result, QStringLiteral("H1"), QStringLiteral("付款_现金_Y")), QStringLiteral("380"));
    EXPECT_EQ(cell(result, QStringLiteral("H1"), QStringLiteral("付款_小计_Y")), QStringLiteral("530"));
}

TEST_F(BusinessSummaryCellsTest, LineMoneyIsRoundedToTheTenThousandthNotCut)
{
    // 0.57 is 0.56999… in binary: cut to ten-thousandths it would read 0.5699.
    addLine(QStringLiteral("H2"), QStringLiteral("P"), QStringLiteral("01"), QStringLiteral("现金"), 0.57, 1);
    addLine(QStringLiteral("H2"), QStringLiteral("N"), QStringLiteral("000001"), QStringLiteral("啤酒"), 0, 1,
            {{QStringLiteral("F_SaleXianChouE"), QStringLiteral("0.57")}});
    const db::ResultSet result = tenth();
    for (const char *field : {"付款_现金_Y", "付款_小计_Y", "计提成消费_现抽_Y", "N_现抽合计_Y"})
        EXPECT_EQ(cell(result, QStringLiteral("H2"), QString::fromUtf8(field)), QStringLiteral("0.57")) << field;
}

TEST_F(BusinessSummaryCellsTest, ARangeWithoutBillsStillGivesEveryFixedField)
{
    const db::ResultSet result = runSummary(rangeValues(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")));
    EXPECT_EQ(result.rowCount(), 0);
    EXPECT_TRUE(fieldNames(result).contains(QStringLiteral("N_发票_Y")));
    EXPECT_TRUE(fieldNames(result).contains(QStringLiteral("付款_小计_Y")));
}

TEST(BusinessSummaryAliasTest, CaptionsFromDataKeepThreeParts)
{
    EXPECT_EQ(SummaryColumnAlias(QStringLiteral("付款"), QStringLiteral("微信_支付")), QStringLiteral("[付款_微信＿支付_Y]"));
    EXPECT_EQ(SummaryColumnAlias(QStringLiteral("例送"), QStringLiteral("a]b")), QStringLiteral("[例送_a]]b_Y]"));
    EXPECT_EQ(SummaryColumnAlias(QStringLiteral("业务送"), QStringLiteral("  ")), QStringLiteral("[业务送_(空)_Y]"));
}

} // namespace
