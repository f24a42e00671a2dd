// The order-line statements (current commissions by mode, filters, time windows), the history
// commission functions against a hand-computed table, and their install on SQL Server.
#include "BillQueriesFixture.h"

#include "billqueries/InputFoodHistoryInstall.h"
#include "billqueries/InputFoodStatements.h"
#include "db/DbError.h"
#include "support/RecordingServer.h"
#include "support/TestEngine.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <array>
#include <functional>

namespace {

using InputFoodStatements::Filter;

// Rates per unit: order-taker (LD) and runner (CC), reserved (DF) or walk-in (ST), cash-like (XF)
// or member (HYF). Ways 01 and 03 count for item commissions (cash-like), 02 does not (member).
class InputFoodFixture : public BillQueriesFixture
{
protected:
    void SetUp() override
    {
        BillQueriesFixture::SetUp();
        insert(QStringLiteral("PayWay"), {{"PW_No", "01"}, {"PW_Name", "现金"}, {"PW_DanPinTiCheng", 1}});
        insert(QStringLiteral("PayWay"), {{"PW_No", "02"}, {"PW_Name", "会员卡"}, {"PW_DanPinTiCheng", 0}});
        insert(QStringLiteral("FoodType"), {{"FT_No", "01"}, {"FT_Name", "酒水"}});
        food("F1", "啤酒", 1, {5, 4, 3, 2}, {10, 20, 30, 40});
        food("F2", "果盘", 0, {5, 4, 3, 2}, {10, 20, 30, 40});
        food("F3", "洋酒", 1, {2.5, 2.5, 1, 1}, {0, 0, 0, 0});
        insert(QStringLiteral("RS_BuMen"), {{"BM_No", "01"}, {"BM_Name", "营销部"}, {"BM_DengJi", 1}});
        insert(QStringLiteral("RS_BuMen"), {{"BM_No", "0101"}, {"BM_Name", "营销一组"}, {"BM_DengJi", 2}});
        insert(QStringLiteral("RS_BuMen"), {{"BM_No", "02"}, {"BM_Name", "楼面部"}, {"BM_DengJi", 1}});
        insert(QStringLiteral("RS_DangAn"), {{"DA_ID", "W1"}, {"DA_XingMing", "王一"}, {"DA_BuMenBianHao", "0101"}});
        insert(QStringLiteral("RS_DangAn"), {{"DA_ID", "W2"}, {"DA_XingMing", "李二"}, {"DA_BuMenBianHao", "02"}});
    }

    void food(const char *no, const char *name, int earns, std::array<double, 4> ld, std::array<double, 4> cc)
    {
        insert(QStringLiteral("Food"), {{"FD_No", no}, {"FD_Name", name}, {"FT_No", "01"}, {"FD_Monad", "瓶"},
                                        {"FD_LuoDanTiCheng", earns}, {"FD_TC_LD_DF_XF", ld[0]}, {"FD_TC_LD_ST_XF", ld[1]},
                                        {"FD_TC_LD_DF_HYF", ld[2]}, {"FD_TC_LD_ST_HYF", ld[3]}, {"FD_TC_CC_DF_XF", cc[0]},
                                        {"FD_TC_CC_ST_XF", cc[1]}, {"FD_TC_CC_DF_HYF", cc[2]}, {"FD_TC_CC_ST_HYF", cc[3]}});
    }

    // Bill A (V01, reserved, 21:00 to 23:05, rate 0.5): an item paid in cash at once (F_ID 1, 2),
    // an item after midnight settled with a member payment (3, 4). Bill B (bar, walk-in): an
    // item settled in cash (5, 6). Bill C: member payments summing below 0 (7, 8), an item that
    // earns no commission (9).
    void fillDay(const QString &masters, const QString &lines, const QString &day)
    {
        const QString next = QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
        const auto at = [](const QString &date, const char *time) { return date + QLatin1Char(' ') + QLatin1String(time); };
        insert(masters, {{"MT_ID", "A"}, {"R_No", "V01"}, {"MT_Date", day}, {"MT_ReserveFlag", 1}, {"MT_ReserveClerk", "周'定"},
                         {"MT_TiChengRate", 0.5}, {"MT_CheckInDateTime", at(day, "21:00:00")},
                         {"MT_CheckOutDateTime", at(day, "23:05:00")}});
        insert(masters, {{"MT_ID", "B"}, {"R_No", "B01"}, {"MT_Date", day}, {"MT_ReserveFlag", 0}, {"MT_TiChengRate", 1},
                         {"MT_CheckInDateTime", at(day, "22:00:00")}});
        insert(masters, {{"MT_ID", "C"}, {"R_No", "V01"}, {"MT_Date", day}, {"MT_ReserveFlag", 0}, {"MT_TiChengRate", 1},
                         {"MT_CheckInDateTime", at(day, "11:00:00")}});
        const auto item = [&](const char *bill, const char *food, double quantity, const QString &time, const char *clerk,
                              const char *group, int id) {
            insert(lines, {{"MT_ID", bill}, {"FD_No", food}, {"F_Flag", "N"}, {"F_Price", 20}, {"F_Quantity", quantity},
                           {"F_DisRate", 1}, {"F_IfPackChild", 0}, {"F_InputTime", time}, {"F_InputClerkNo", clerk},
                           {group, id}});
        };
        const auto pay = [&](const char *bill, const char *way, double amount, const char *group, int id) {
            insert(lines, {{"MT_ID", bill}, {"FD_No", way}, {"F_Flag", "P"}, {"F_Price", amount}, {"F_Quantity", 1},
                           {"F_IfPackChild", 0}, {group, id}});
        };
        item("A", "F1", 2, at(day, "22:30:00"), "W1", "F_ImmediaPayID", 11);
        pay("A", "01", 100, "F_ImmediaPayID", 11);
        item("A", "F1", 1, at(next, "01:30:00"), "W1", "F_SettleID", 21);
        pay("A", "02", 50, "F_SettleID", 21);
        item("B", "F1", 3, at(day, "23:00:00"), "W2", "F_SettleID", 22);
        pay("B", "01", 300, "F_SettleID", 22);
        item("C", "F1", 1, at(day, "12:00:00"), "W2", "F_SettleID", 23);
        pay("C", "02", -20, "F_SettleID", 23);
        item("C", "F2", 1, at(day, "12:05:00"), "W2", "F_SettleID", 23);
    }

    // "F_ID:columns" of every row of a statement, by F_ID.
    QStringList lines(const QString &statement, const QString &columns)
    {
        QStringList got = rows(statement, QStringLiteral("F_ID,") + columns);
        for (QString &row : got)
            row.replace(row.indexOf(QLatin1Char('|')), 1, QLatin1Char(':'));
        std::sort(got.begin(), got.end(), [](const QString &a, const QString &b) {
            return a.section(QLatin1Char(':'), 0, 0).toInt() < b.section(QLatin1Char(':'), 0, 0).toInt();
        });
        return got;
    }

    QStringList ids(const QString &statement)
    {
        QStringList out;
        for (const QString &row : lines(statement, QStringLiteral("F_ID")))
            out << row.section(QLatin1Char(':'), 0, 0);
        return out;
    }

    Filter today() const
    {
        Filter filter;
        filter.businessDate = QDate::fromString(QLatin1String(BusinessDate), Qt::ISODate);
        return filter;
    }
};

class CurrentInputFoodTest : public InputFoodFixture
{
protected:
    void SetUp() override
    {
        InputFoodFixture::SetUp();
        fillDay(QStringLiteral("Master"), QStringLiteral("Folio"), QLatin1String(BusinessDate));
    }
};

TEST_F(CurrentInputFoodTest, CommissionsFollowTheCommissionMode)
{
    if (testsRunThroughOdbc()) {
        // The SQLite ODBC driver types an expression column from its first row: a column whose
        // first value is NULL comes as text, and its whole amounts as "3.0".
        GTEST_SKIP() << "the SQLite ODBC driver types these expression columns as text";
    }
    const QString columns = QStringLiteral("LDTC_SET,LDTCE_XF,LDTCE_HYF,CCTC_SET,CCTCE_XF,CCTCE_HYF");
    struct Case
    {
        int mode;
        QStringList expected;
    };
    const Case cases[] = {
        // Mode 0: bill A holds a member payment, so both its lines count as member lines; bill
        // B paid only by a way that counts for commissions is cash-like; C's member payments
        // sum below 0 and earn nothing; F2 earns no commission.
        {0, {"1:3|0|6|30|0|60", "3:3|0|3|30|0|30", "5:4|12|0|20|60|0", "7:0|0|0|0|0|0", "9:0|0|0|0|0|0"}},
        // Mode 1: line 1's own groups hold no member payment, line 3's settlement does.
        {1, {"1:3|10|0|30|20|0", "3:3|0|3|30|0|30", "5:4|12|0|20|60|0", "7:0|0|0|0|0|0", "9:0|0|0|0|0|0"}},
        // Mode 2: the reserved rate times the bill's rate whatever the reserve flag; no value
        // where the test fails.
        {2, {"1:3|NULL|3|30|NULL|30", "3:3|NULL|1.5|30|NULL|15", "5:4|15|NULL|20|30|NULL", "7:0|NULL|NULL|0|NULL|NULL",
             "9:0|NULL|NULL|0|NULL|NULL"}},
        {7, {"1:3|NULL|NULL|30|NULL|NULL", "3:3|NULL|NULL|30|NULL|NULL", "5:4|NULL|NULL|20|NULL|NULL",
             "7:0|NULL|NULL|0|NULL|NULL", "9:0|NULL|NULL|0|NULL|NULL"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lines(InputFoodStatements::current(today(), c.mode), columns), c.expected) << "mode " << c.mode;
}

TEST_F(CurrentInputFoodTest, ModeOneTakesGroupNumberZeroForNoGroup)
{
    // As the payment dialog writes them: the group number of the other kind is 0, not empty. The
    // ungrouped payments of all bills (A's member payment among them) are no group of a line.
    exec(QStringLiteral("update Folio set F_ImmediaPayID=0 where F_ImmediaPayID is null"));
    exec(QStringLiteral("update Folio set F_SettleID=0 where F_SettleID is null"));
    EXPECT_EQ(lines(InputFoodStatements::current(today(), 1), QStringLiteral("LDTC_SET,LDTCE_XF,LDTCE_HYF,CCTC_SET,CCTCE_XF,CCTCE_HYF")),
              (QStringList{"1:3|10|0|30|20|0", "3:3|0|3|30|0|30", "5:4|12|0|20|60|0", "7:0|0|0|0|0|0", "9:0|0|0|0|0|0"}));
}

TEST_F(CurrentInputFoodTest, FiltersAndTimeWindowsSelectTheirLines)
{
    struct Case
    {
        const char *name;
        std::function<void(Filter &)> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"defaults", [](Filter &) {}, {"1", "3", "5", "7", "9"}},
        {"order time across midnight", [](Filter &f) { f.beginTime = QTime(22, 0); f.endTime = QTime(2, 0); }, {"1", "3", "5"}},
        {"equal times: the whole day", [](Filter &f) { f.beginTime = f.endTime = QTime(12, 0); }, {"1", "3", "5", "7", "9"}},
        {"order time window", [](Filter &f) { f.beginTime = QTime(12, 0); f.endTime = QTime(12, 4, 59); }, {"7"}},
        {"check-in window", [](Filter &f) { f.checkInBeginTime = QTime(21, 30); f.checkInEndTime = QTime(23, 0); }, {"5"}},
        {"department 01 covers 0101", [](Filter &f) { f.departmentNo = QStringLiteral("01"); }, {"1", "3"}},
        {"department 02", [](Filter &f) { f.departmentNo = QStringLiteral("02"); }, {"5", "7", "9"}},
        {"bar tables", [](Filter &f) { f.roomKind = InputFoodStatements::RoomKind::Bar; }, {"5"}},
        {"量贩 rooms", [](Filter &f) { f.roomKind = InputFoodStatements::RoomKind::LiangFan; }, {}},
        {"room", [](Filter &f) { f.roomNo = QStringLiteral("V01"); }, {"1", "3", "7", "9"}},
        {"reservation clerk with a quote", [](Filter &f) { f.reserveClerkName = QStringLiteral("周'定"); }, {"1", "3"}},
        {"order-taker", [](Filter &f) { f.inputClerkNo = QStringLiteral("W1"); }, {"1", "3"}},
        {"item", [](Filter &f) { f.foodNo = QStringLiteral("F2"); }, {"9"}},
        {"another day", [](Filter &f) { f.businessDate = f.businessDate.addDays(-1); }, {}},
    };
    for (const Case &c : cases) {
        Filter filter = today();
        c.set(filter);
        EXPECT_EQ(ids(InputFoodStatements::current(filter, 0)), c.expected) << c.name;
    }
}

TEST_F(CurrentInputFoodTest, VisitTimesAndSort)
{
    EXPECT_EQ(lines(InputFoodStatements::current(today(), 0), QStringLiteral("KTSJ,LTSJ,ZXFSC,XFSC,BM_Name")).value(0),
              QStringLiteral("1:21:00:00|23:05:00|125|2小时5分钟|营销一组"));
    Filter byRoom = today();
    byRoom.sort = InputFoodStatements::Sort::ByRoom;
    EXPECT_EQ(rows(InputFoodStatements::current(byRoom, 0)).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("B01"));
}

// The history functions sum every payment line of the bill, whatever its way.
class HistoryInputFoodTest : public InputFoodFixture
{
protected:
    void SetUp() override
    {
        InputFoodFixture::SetUp();
        fillDay(QStringLiteral("His_Master"), QStringLiteral("His_Folio"), QStringLiteral("2026-12-01"));
        // Bill D has no payment line (10); bill E's payments cancel out (11 to 13) and its
        // item's rate has a half (14).
        insert(QStringLiteral("His_Master"), {{"MT_ID", "D"}, {"R_No", "V01"}, {"MT_Date", "2026-12-01"}, {"MT_ReserveFlag", 0}});
        insert(QStringLiteral("His_Master"), {{"MT_ID", "E"}, {"R_No", "V01"}, {"MT_Date", "2026-12-02"}, {"MT_ReserveFlag", 0},
                                               {"MT_CheckInDateTime", "2026-12-02 20:00:00"}});
        insert(QStringLiteral("His_Folio"), {{"MT_ID", "D"}, {"FD_No", "F1"}, {"F_Flag", "N"}, {"F_Quantity", 1}, {"F_IfPackChild", 0}});
        insert(QStringLiteral("His_Folio"), {{"MT_ID", "E"}, {"FD_No", "F1"}, {"F_Flag", "N"}, {"F_Quantity", 2}, {"F_IfPackChild", 0},
                                              {"F_InputTime", "2026-12-02 20:10:00"}});
        insert(QStringLiteral("His_Folio"), {{"MT_ID", "E"}, {"FD_No", "02"}, {"F_Flag", "P"}, {"F_Price", 50}});
        insert(QStringLiteral("His_Folio"), {{"MT_ID", "E"}, {"FD_No", "02"}, {"F_Flag", "P"}, {"F_Price", -50}});
        insert(QStringLiteral("His_Folio"), {{"MT_ID", "E"}, {"FD_No", "F3"}, {"F_Flag", "N"}, {"F_Quantity", 1}, {"F_IfPackChild", 0},
                                              {"F_InputTime", "2026-12-02 20:20:00"}});
        InputFoodHistoryInstall::run(sysset->acOkSys);
        InputFoodHistoryInstall::run(connection);
    }
};

TEST_F(HistoryInputFoodTest, FunctionsMatchTheHandComputedTable)
{
    const QString calls = QStringLiteral(
        "Select F_ID, dbo.GetLDTC_SET(F_ID,MT_ID) A1,dbo.GetLDTC_XF(F_ID,MT_ID) A2,dbo.GetLDTCE_HYF(F_ID,MT_ID) A3,"
        "dbo.GetCCTC_SET(F_ID,MT_ID) A4,dbo.getCCTCE_XF(F_ID,MT_ID) A5,dbo.getCCTCE_HYF(F_ID,MT_ID) A6 "
        "From His_Folio Where F_Flag='N'");
    const QStringList expected = {
        "1:3|0|6|30|0|60",   // A: 150 paid, reserved: member rates
        "3:3|0|3|30|0|30",
        "5:2|0|6|40|0|120",  // B: its cash counts as a payment here: walk-in member rates
        "7:0|0|0|0|0|0",     // C: payments below 0
        "9:0|0|0|0|0|0",     // F2 earns nothing
        "10:0|0|0|0|0|0",    // D: no payment line, no sum
        "11:4|8|0|20|40|0",  // E: payments sum to 0: walk-in cash-like rates
        "14:3|3|0|0|0|0",    // 2.5 a unit: an int rounded half away from zero
    };
    EXPECT_EQ(lines(calls, QStringLiteral("A1,A2,A3,A4,A5,A6")), expected);
    EXPECT_EQ(rows(QStringLiteral("Select dbo.GetLDTC_SET(1,'E'), dbo.GetLDTC_SET(NULL,'A')")), QStringList{"0|0"})
        << "a line of another bill";
}

TEST_F(HistoryInputFoodTest, StatementReadsTheRangeThroughTheFunctions)
{
    Filter filter;
    filter.beginDate = QDate(2026, 12, 1);
    filter.endDate = QDate(2026, 12, 1);
    filter.roomNo = QStringLiteral("B01");
    EXPECT_EQ(lines(InputFoodStatements::history(filter), QStringLiteral("LDTC_SET,LDTCE_XF,LDTCE_HYF,CCTCE_HYF,F_Money")),
              QStringList{"5:2|0|6|120|60"});
    filter.roomNo.clear();
    // D has neither check-in nor order times: the time windows leave it out.
    EXPECT_EQ(ids(InputFoodStatements::history(filter)), (QStringList{"1", "3", "5", "7", "9"}));
    filter.beginDate = QDate(2026, 12, 2);
    EXPECT_TRUE(ids(InputFoodStatements::history(filter)).isEmpty()) << "a begin date after the end date";
    filter.beginDate = filter.endDate = QDate();
    EXPECT_EQ(ids(InputFoodStatements::history(filter)), (QStringList{"1", "3", "5", "7", "9", "11", "14"})) << "no bound without dates";
}

TEST_F(HistoryInputFoodTest, FunctionsSeeChangesMadeSinceTheLastCall)
{
    EXPECT_EQ(rows(QStringLiteral("Select dbo.GetLDTCE_HYF(5,'B')")), QStringList{"6"});
    exec(QStringLiteral("update His_Folio set F_Quantity=5 where F_ID=5"));
    EXPECT_EQ(rows(QStringLiteral("Select dbo.GetLDTCE_HYF(5,'B')")), QStringList{"10"});
    // The items' rates and the payment ways are read again too.
    exec(QStringLiteral("update Food set FD_TC_LD_ST_HYF=4 where FD_No='F1'"));
    EXPECT_EQ(rows(QStringLiteral("Select dbo.GetLDTCE_HYF(5,'B')")), QStringList{"20"});
    exec(QStringLiteral("delete from PayWay where PW_No='01'"));
    EXPECT_EQ(rows(QStringLiteral("Select dbo.GetLDTCE_HYF(5,'B'), dbo.GetLDTC_SET(5,'B')")), QStringList{"0|0"})
        << "B's one payment is by no payment way: the bill has no payment sum";
}

TEST_F(HistoryInputFoodTest, LinesFindTheirItemAndPaymentWayAsTheServersCollationMatchesNumbers)
{
    // To the venue server's collation 'f1' is item F1 and the full-width '０２' payment way 02.
    insert(QStringLiteral("His_Folio"), {{"F_ID", 50}, {"MT_ID", "D"}, {"FD_No", "f1"}, {"F_Flag", "N"}, {"F_Quantity", 2}, {"F_IfPackChild", 0}});
    insert(QStringLiteral("His_Folio"), {{"F_ID", 51}, {"MT_ID", "D"}, {"FD_No", "０２"}, {"F_Flag", "p"}, {"F_Price", 30}});
    const QString calls = QStringLiteral(
        "Select F_ID, dbo.GetLDTC_SET(F_ID,MT_ID) A1,dbo.GetLDTC_XF(F_ID,MT_ID) A2,dbo.GetLDTCE_HYF(F_ID,MT_ID) A3,"
        "dbo.getCCTCE_HYF(F_ID,MT_ID) A6 From His_Folio Where MT_ID='D' And F_Flag='N'");
    // D is a walk-in bill, now paid 30 by member card: the walk-in member rates, 2 and 40 a unit.
    EXPECT_EQ(lines(calls, QStringLiteral("A1,A2,A3,A6")), (QStringList{"10:2|0|2|40", "50:2|0|4|80"}));
}

TEST_F(HistoryInputFoodTest, TheEmbeddedEngineKeepsTheIndexesOfItsSchema)
{
    // Installed twice in SetUp: PayWay's and RS_DangAn's come with the schema, His_Folio's are
    // not made (they would lead the planner away from the chosen days' bills).
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) From sys.indexes Where name In ('PayWay_PW_No_PW_DanPinTiCheng_index',"
                                    "'RS_DangAn_DA_ID_DA_BuMenBianHao_index')")),
              QStringLiteral("2"));
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) From sys.indexes Where name Like 'His_Folio_F_Flag%' "
                                    "Or name Like 'His_Folio_MT_ID_FD_No%'")),
              QStringLiteral("0"));
}

TEST(InputFoodHistoryInstallTest, CreatesWhatIsMissingAltersWhatIsHeldAndNeverDrops)
{
    struct Case
    {
        const char *version;
        QStringList held;
        const char *firstFunction;
        const char *lastFunction;
    };
    const QStringList both{QStringLiteral("GetLDTC_XF"), QStringLiteral("GetLDTCE_HYF")};
    for (const Case &c : {Case{"15.0.2000.5", both, "CREATE OR ALTER FUNCTION [dbo].[GetLDTC_XF]", "CREATE OR ALTER FUNCTION [dbo].[GetLDTCE_HYF]"},
                          Case{"13.0.1601.5", {}, "IF OBJECT_ID('dbo.GetLDTC_XF', 'FN') IS NULL EXEC('CREATE FUNCTION [dbo].[GetLDTC_XF]",
                               "IF OBJECT_ID('dbo.GetLDTCE_HYF', 'FN') IS NULL EXEC('CREATE FUNCTION [dbo].[GetLDTCE_HYF]"},
                          Case{"13.0.1601.5", {QStringLiteral("GetLDTCE_HYF")},
                               "IF OBJECT_ID('dbo.GetLDTC_XF', 'FN') IS NULL EXEC('CREATE FUNCTION [dbo].[GetLDTC_XF]",
                               "ALTER FUNCTION [dbo].[GetLDTCE_HYF]"}}) {
        QStringList sent;
        db::Connection server;
        server.openSession(std::make_unique<RecordingServer>(sent, QString::fromLatin1(c.version), 0, c.held), db::Engine::SqlServer);
        InputFoodHistoryInstall::run(server);
        const bool createOrAlter = QLatin1String(c.version).startsWith(QLatin1String("15"));
        // Four indexes, the version, on the older server the look-up of the functions held, six functions.
        const qsizetype first = createOrAlter ? 5 : 6;
        ASSERT_EQ(sent.size(), first + 6) << c.version;
        for (const QString &statement : sent)
            EXPECT_FALSE(statement.contains(QLatin1StringView("DROP"), Qt::CaseInsensitive)) << statement.toStdString();
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(sent[i].startsWith(QLatin1StringView("IF NOT EXISTS (Select * From sys.indexes Where name="))) << i;
        EXPECT_TRUE(sent[first].startsWith(QLatin1String(c.firstFunction))) << sent[first].toStdString();
        EXPECT_TRUE(sent[first + 5].startsWith(QLatin1String(c.lastFunction))) << sent[first + 5].toStdString();
    }
}

TEST(InputFoodHistoryInstallTest, AFailedStepRaisesAndSendsNothingMore)
{
    QStringList sent;
    db::Connection server;
    server.openSession(std::make_unique<RecordingServer>(sent, QStringLiteral("15.0.2000.5"), 6), db::Engine::SqlServer);
    EXPECT_THROW(InputFoodHistoryInstall::run(server), db::DbError);
    EXPECT_EQ(sent.size(), 6);
}

} // namespace
