#include "support/BillPerformanceFixture.h"

#include "bills/BillPerformance.h"
#include "bills/CashCommissions.h"
#include "db/DbError.h"

#include <vector>

namespace {

BillPerformanceFixture::Line orderedAt(const QString &foodNo, double price, const QString &inputTime, double quantity = 1)
{
    BillPerformanceFixture::Line line;
    line.foodNo = foodNo;
    line.price = price;
    line.quantity = quantity;
    line.group = 1;
    line.inputTime = inputTime;
    return line;
}

// A rule row of item A: "day" is the flag column set ("FTSTCS_Day7", "FTSTCS_SpecialDay"), its
// amounts `base`+1 .. `base`+4 (reservation, multiple, single, sale).
QString rule(const QString &day, const QString &beginTime, const QString &endTime, int base, const QString &beginDate = {},
             const QString &endDate = {})
{
    const auto date = [](const QString &d) { return d.isEmpty() ? QStringLiteral("NULL") : u'\'' + d + u'\''; };
    return QStringLiteral("insert into FoodTeShuTiChengSet (FTSTCS_FoodNo, %1, FTSTCS_BeginDate, FTSTCS_EndDate, FTSTCS_BeginTime, FTSTCS_EndTime, "
                          "FTSTCS_DingFangXianChouE, FTSTCS_CXMTDuoChouE, FTSTCS_CXMTDanChouE, FTSTCS_SaleXianChouE) "
                          "values ('A', 1, %2, %3, '%4', '%5', %6, %7, %8, %9)")
        .arg(day, date(beginDate), date(endDate), beginTime, endTime)
        .arg(base + 1)
        .arg(base + 2)
        .arg(base + 3)
        .arg(base + 4);
}

} // namespace

class CashCommissionsTest : public BillPerformanceFixture
{
protected:
    void SetUp() override
    {
        BillPerformanceFixture::SetUp();
        addPerformanceBill(History, QStringLiteral("H1"), Sunday, 0);
    }
};

TEST_F(CashCommissionsTest, SpecialDayBeforeWeekdayBeforeTheItemsOwnAmounts)
{
    struct Case
    {
        const char *name;
        QStringList rules;
        QString inputTime;
        QString expected;
    };
    const QString sundayNight = rule(QStringLiteral("FTSTCS_Day7"), QStringLiteral("22:00:00"), QStringLiteral("23:59:59"), 70);
    const QString mondayNight = rule(QStringLiteral("FTSTCS_Day1"), QStringLiteral("00:00:00"), QStringLiteral("23:59:59"), 60);
    const QString saturdayNight = rule(QStringLiteral("FTSTCS_Day6"), QStringLiteral("22:00:00"), QStringLiteral("23:59:59"), 50);
    const std::vector<Case> cases = {
        {"no rule: the item's own amounts", {}, QStringLiteral("2026-12-06 23:30:00"), QStringLiteral("10/20/30/40")},
        {"23:30 on a Sunday bill takes the Sunday rule", {mondayNight, saturdayNight, sundayNight}, QStringLiteral("2026-12-06 23:30:00"),
         QStringLiteral("71/72/73/74")},
        {"a special-day rule for the date and time wins", {sundayNight,
                                                           rule(QStringLiteral("FTSTCS_SpecialDay"), QStringLiteral("23:00:00"), QStringLiteral("23:59:00"), 80,
                                                                Sunday, Sunday)},
         QStringLiteral("2026-12-06 23:30:00"), QStringLiteral("81/82/83/84")},
        {"a special-day rule of other dates does not", {sundayNight,
                                                         rule(QStringLiteral("FTSTCS_SpecialDay"), QStringLiteral("00:00:00"), QStringLiteral("23:59:00"), 80,
                                                              QStringLiteral("2026-12-07"), QStringLiteral("2026-12-31"))},
         QStringLiteral("2026-12-06 23:30:00"), QStringLiteral("71/72/73/74")},
        {"outside the rule's time window: the item's own amounts", {sundayNight}, QStringLiteral("2026-12-06 21:30:00"),
         QStringLiteral("10/20/30/40")},
        {"a window across midnight never matches", {rule(QStringLiteral("FTSTCS_Day7"), QStringLiteral("22:00:00"), QStringLiteral("02:00:00"), 70)},
         QStringLiteral("2026-12-06 23:30:00"), QStringLiteral("10/20/30/40")},
        {"after midnight the business date's weekday still decides",
         {mondayNight, rule(QStringLiteral("FTSTCS_Day7"), QStringLiteral("00:00:00"), QStringLiteral("02:00:00"), 70)},
         QStringLiteral("2026-12-07 01:30:00"), QStringLiteral("71/72/73/74")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from FoodTeShuTiChengSet"));
        exec(QStringLiteral("delete from His_Folio"));
        for (const QString &sql : c.rules)
            exec(sql);
        const qint64 line = addLine(HistoryLines, QStringLiteral("H1"), orderedAt(QStringLiteral("A"), 100, c.inputTime));

        RecalcInputGroupCashCommissions(true, QStringLiteral("H1"), QStringLiteral("1"));

        EXPECT_EQ(lineCommissions(HistoryLines, line), c.expected);
    }
}

TEST_F(CashCommissionsTest, AmountsPerWholeUnitOfTheLine)
{
    struct Case
    {
        double quantity;
        QString expected;
    };
    const std::vector<Case> cases = {
        {2, QStringLiteral("20/40/60/80")},
        {-1, QStringLiteral("-10/-20/-30/-40")},  // a returned line
        {2.5, QStringLiteral("20/40/60/80")},     // half to even
        {3.5, QStringLiteral("40/80/120/160")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        exec(QStringLiteral("delete from His_Folio"));
        const qint64 line = addLine(HistoryLines, QStringLiteral("H1"), orderedAt(QStringLiteral("A"), 100, QStringLiteral("2026-12-06 21:00:00"), c.quantity));

        RecalcInputGroupCashCommissions(true, QStringLiteral("H1"), QStringLiteral("1"));

        EXPECT_EQ(lineCommissions(HistoryLines, line), c.expected);
    }
}

TEST_F(CashCommissionsTest, AFloorPriceItemEarnsOnlyOnceEarlierLinesReachTheRoomsFloorPrice)
{
    struct Case
    {
        const char *name;
        std::vector<Line> before;
        double itemPrice;
        QString expected;
    };
    const auto earlier = [](double price, double disRate) {
        Line line = orderedAt(QStringLiteral("A"), price, QStringLiteral("2026-12-06 21:00:00"));
        line.disRate = disRate;
        return line;
    };
    const std::vector<Case> cases = {
        {"the first line of the bill, however dear", {}, 1000, QStringLiteral("0/0/0/0")},
        {"earlier lines below the floor price", {earlier(499, 1)}, 20, QStringLiteral("0/0/0/0")},
        {"earlier lines worth the floor price before discount", {earlier(300, 1), earlier(200, 0.5)}, 20, QStringLiteral("1/2/3/4")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from His_Folio"));
        for (const Line &line : c.before)
            addLine(HistoryLines, QStringLiteral("H1"), line);
        const qint64 floorItem = addLine(HistoryLines, QStringLiteral("H1"), orderedAt(QStringLiteral("G"), c.itemPrice, QStringLiteral("2026-12-06 22:00:00")));

        RecalcInputGroupCashCommissions(true, QStringLiteral("H1"), QStringLiteral("1"));

        EXPECT_EQ(lineCommissions(HistoryLines, floorItem), c.expected);
    }
}

TEST_F(CashCommissionsTest, OnlyTheGroupsOrdinaryLinesOfTheBillAreWritten)
{
    const Line ordinary = orderedAt(QStringLiteral("A"), 100, QStringLiteral("2026-12-06 21:00:00"));
    Line otherGroup = ordinary;
    otherGroup.group = 2;
    Line gift = ordinary;
    gift.kind = QStringLiteral("F");
    Line component = ordinary;
    component.packChild = 1;
    addPerformanceBill(History, QStringLiteral("H2"), Sunday, 0);
    const qint64 mine = addLine(HistoryLines, QStringLiteral("H1"), ordinary);
    const std::vector<qint64> untouched = {addLine(HistoryLines, QStringLiteral("H1"), otherGroup), addLine(HistoryLines, QStringLiteral("H1"), gift),
                                           addLine(HistoryLines, QStringLiteral("H1"), component), addLine(HistoryLines, QStringLiteral("H2"), ordinary)};

    RecalcInputGroupCashCommissions(true, QStringLiteral("H1"), QStringLiteral("1"));

    EXPECT_EQ(lineCommissions(HistoryLines, mine), QStringLiteral("10/20/30/40"));
    for (const qint64 id : untouched)
        EXPECT_EQ(lineCommissions(HistoryLines, id), QStringLiteral("0/0/0/0")) << id;
}

TEST_F(CashCommissionsTest, LinesWithoutOrderGroupAreRecomputedWithTheRestOfTheBill)
{
    Line ungrouped = orderedAt(QStringLiteral("A"), 100, QStringLiteral("2026-12-06 21:00:00"));
    ungrouped.group.reset();
    const qint64 grouped = addLine(HistoryLines, QStringLiteral("H1"), orderedAt(QStringLiteral("A"), 100, QStringLiteral("2026-12-06 21:00:00")));
    const qint64 withoutGroup = addLine(HistoryLines, QStringLiteral("H1"), ungrouped);
    addPerformanceBill(History, QStringLiteral("H2"), Sunday, 0);
    const qint64 otherBill = addLine(HistoryLines, QStringLiteral("H2"), ungrouped);
    exec(QStringLiteral("update His_Master set MT_PayedMoney=1000 where MT_ID='H1'"));
    Line cash = orderedAt(QStringLiteral("01"), 1000, QStringLiteral("2026-12-06 21:00:00"));
    cash.kind = QStringLiteral("P");
    addLine(HistoryLines, QStringLiteral("H1"), cash);

    RecalcBillCommissionsAndPerformance(sysset->acOkSys, QStringLiteral("H1"), true);

    EXPECT_EQ(lineCommissions(HistoryLines, grouped), QStringLiteral("10/20/30/40"));
    EXPECT_EQ(lineCommissions(HistoryLines, withoutGroup), QStringLiteral("10/20/30/40"));
    EXPECT_EQ(lineCommissions(HistoryLines, otherBill), QStringLiteral("0/0/0/0"));
    // The performance deducts the new cash commissions of both lines: 1000 - 2 x 100.
    EXPECT_EQ(billValue(History, QStringLiteral("H1"), QStringLiteral("MT_TiChengJinE")), QStringLiteral("800"));
}

TEST_F(CashCommissionsTest, AGroupIdThatIsNotANumberIsRefusedBeforeAnythingRuns)
{
    EXPECT_THROW(RecalcInputGroupCashCommissions(true, QStringLiteral("H1"), QStringLiteral("1) Or (1=1")), db::DbError);
}

TEST_F(CashCommissionsTest, AFailureAtAnyStatementLeavesTheGroupsLinesAsTheyWere)
{
    // Two lines of the group, both holding amounts the recompute replaces (the item's own are
    // 10/20/30/40 per unit): a failure after the first line's update must not keep it.
    Line first = orderedAt(QStringLiteral("A"), 100, QStringLiteral("2026-12-06 21:00:00"));
    first.cashCommissions = 5;
    Line second = orderedAt(QStringLiteral("A"), 100, QStringLiteral("2026-12-06 21:10:00"), 2);
    second.cashCommissions = 5;
    const qint64 firstId = addLine(HistoryLines, QStringLiteral("H1"), first);
    const qint64 secondId = addLine(HistoryLines, QStringLiteral("H1"), second);
    const auto lines = [&] { return QStringList{lineCommissions(HistoryLines, firstId), lineCommissions(HistoryLines, secondId)}; };

    const int statements = expectUnchangedOnEveryFailure(
        [&] {
            exec(QStringLiteral("update His_Folio set F_DingFangXianChouE=5, F_CXMTDuoChouE=5, F_CXMTDanChouE=5, F_SaleXianChouE=5"));
        },
        [] { RecalcInputGroupCashCommissions(true, QStringLiteral("H1"), QStringLiteral("1")); }, lines);

    EXPECT_GE(statements, 4) << "the bill, the lines and each line's update at least";
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("10/20/30/40"), QStringLiteral("20/40/60/80")}));
}
