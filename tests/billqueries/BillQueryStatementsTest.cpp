// The statements of the returned-item and authorisation-log queries, run against small venues.
#include "BillQueriesFixture.h"

#include "billqueries/AuthorizeLogStatements.h"
#include "billqueries/ReturnFoodStatements.h"

#include <QDate>

namespace {

using ReturnFoodStatements::RoomKind;

class ReturnFoodStatementsTest : public BillQueriesFixture
{
protected:
    void SetUp() override
    {
        BillQueriesFixture::SetUp();
        for (const QString &table : {QStringLiteral("Master"), QStringLiteral("His_Master")}) {
            const QString lines = table == QLatin1StringView("Master") ? QStringLiteral("Folio") : QStringLiteral("His_Folio");
            insert(table, {{"MT_ID", "K1"}, {"R_No", "V01"}, {"MT_Date", "2026-12-11"}});
            insert(table, {{"MT_ID", "B1"}, {"R_No", "B01"}, {"MT_Date", "2026-12-11"}});
            insert(table, {{"MT_ID", "K0"}, {"R_No", "V01"}, {"MT_Date", "2026-12-10"}});
            // K1: an item of 3 units, then 2 and 1 of them returned; B1: a returned gift.
            insert(lines, {{"MT_ID", "K1"}, {"F_FoodName", "啤酒"}, {"F_Flag", "N"}, {"F_Price", 30}, {"F_Quantity", 3},
                           {"F_InputTime", "2026-12-11 21:00:00"}});
            insert(lines, {{"MT_ID", "K1"}, {"F_FoodName", "啤酒"}, {"F_Flag", "N"}, {"F_Price", 30}, {"F_Quantity", -1},
                           {"F_IfPackChild", 0}, {"F_InputClerk", "张三"}, {"F_InputTime", "2026-12-11 23:10:00"},
                           {"F_AuthorizeClerkName", "经理1"}});
            insert(lines, {{"MT_ID", "K1"}, {"F_FoodName", "果盘"}, {"F_Flag", "N"}, {"F_Price", 30}, {"F_Quantity", -2},
                           {"F_IfPackChild", 1}, {"F_InputClerk", "张三"}, {"F_InputTime", "2026-12-11 22:05:00"}});
            insert(lines, {{"MT_ID", "B1"}, {"F_FoodName", "红酒"}, {"F_Flag", "F"}, {"F_Price", 50}, {"F_Quantity", -1},
                           {"F_InputTime", "2026-12-11 22:00:00"}});
            insert(lines, {{"MT_ID", "K0"}, {"F_FoodName", "啤酒"}, {"F_Flag", "N"}, {"F_Price", 30}, {"F_Quantity", -4},
                           {"F_InputTime", "2026-12-10 22:00:00"}});
        }
    }
};

TEST_F(ReturnFoodStatementsTest, TotalsCountTheReturnedLinesOfEachBillAsPositiveFigures)
{
    const QDate day(2026, 12, 11);
    struct Case
    {
        bool history;
        RoomKind kind;
        QStringList expected; // MT_ID|R_No|count|quantity|money, by bill id
    };
    const Case cases[] = {
        {true, RoomKind::All, {"B1|B01|1|1|50", "K1|V01|2|3|90"}},
        {true, RoomKind::Ktv, {"K1|V01|2|3|90"}},
        {true, RoomKind::Bar, {"B1|B01|1|1|50"}},
        // The current tables hold every bill of the day whatever its date.
        {false, RoomKind::All, {"B1|B01|1|1|50", "K0|V01|1|4|120", "K1|V01|2|3|90"}},
        {false, RoomKind::Ktv, {"K0|V01|1|4|120", "K1|V01|2|3|90"}},
    };
    for (const Case &c : cases) {
        QStringList got = rows(ReturnFoodStatements::totals(c.history, c.kind, day));
        got.sort();
        EXPECT_EQ(got, c.expected) << "history " << c.history << " kind " << int(c.kind);
    }
}

TEST_F(ReturnFoodStatementsTest, LinesOfOneBillComeOldestFirstWithTheirGiftAndPackageMarks)
{
    for (const bool history : {false, true}) {
        EXPECT_EQ(rows(ReturnFoodStatements::lines(history, QStringLiteral("K1")),
                       QStringLiteral("F_FoodName,F_Quantity,F_Money,FreeFlag,F_IfPackChild,F_AuthorizeClerkName")),
                  (QStringList{"果盘|2|60|0|1|NULL", "啤酒|1|30|0|0|经理1"}))
            << "history " << history;
        EXPECT_EQ(rows(ReturnFoodStatements::lines(history, QStringLiteral("B1"))).value(0).section(QLatin1Char('|'), 4, 4),
                  QStringLiteral("1"))
            << "a returned gift is marked 赠";
    }
}

TEST_F(ReturnFoodStatementsTest, ADayWithoutReturnsAndAQuotedBillIdFindNothing)
{
    EXPECT_TRUE(rows(ReturnFoodStatements::totals(true, RoomKind::All, QDate(2026, 12, 9))).isEmpty());
    EXPECT_TRUE(rows(ReturnFoodStatements::lines(true, QStringLiteral("K1' or '1'='1"))).isEmpty());
}

class AuthorizeLogStatementsTest : public BillQueriesFixture
{
protected:
    void SetUp() override
    {
        BillQueriesFixture::SetUp();
        insert(QStringLiteral("Clerk"), {{"C_No", "M1"}, {"C_Name", "王经理"}, {"C_HasRights_ReturnFood", 1}});
        insert(QStringLiteral("Clerk"), {{"C_No", "M2"}, {"C_Name", "李经理"}, {"C_HasRights_TruncAuthorize", 1}});
        insert(QStringLiteral("Clerk"), {{"C_No", "C9"}, {"C_Name", "收银员"}, {"C_HasRights_ReturnFood", 0}});
        const auto log = [this](const char *day, const char *kind, const char *manager, const char *room) {
            insert(QStringLiteral("AuthorizeLog"), {{"AL_SysDate", day}, {"AL_DateTime", QStringLiteral("%1 22:00:00").arg(QLatin1String(day))},
                                                    {"AL_OperateType", kind}, {"AL_AuthorizeClerkNo", manager},
                                                    {"AL_RoomNo", room}, {"AL_MasterID", "K1"}});
        };
        log("2026-12-10", "免单", "M1", "V01");            // AL_ID 1
        log("2026-12-11", "退单", "M1", "B01");            // 2
        log("2026-12-12", "免单", "M2", "V01");            // 3
        log("2026-12-12", "无卡会员授权", "M2", "O'1");    // 4: a kind the filter does not offer
    }

    QStringList ids(const AuthorizeLogStatements::Filter &filter)
    {
        QStringList out;
        for (const QString &row : rows(AuthorizeLogStatements::log(filter)))
            out << row.section(QLatin1Char('|'), 0, 0);
        return out;
    }
};

TEST_F(AuthorizeLogStatementsTest, FiltersNarrowTheLogNewestFirst)
{
    const QDate from(2026, 12, 10), to(2026, 12, 12);
    struct Case
    {
        const char *name;
        AuthorizeLogStatements::Filter filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"every entry", {from, to, {}, {}, {}}, {"4", "3", "2", "1"}},
        {"免单", {from, to, {}, {}, QStringLiteral("免单")}, {"3", "1"}},
        {"manager", {from, to, QStringLiteral("M1"), {}, {}}, {"2", "1"}},
        {"room with a quote", {from, to, {}, QStringLiteral("O'1"), {}}, {"4"}},
        {"one day", {to, to, {}, {}, {}}, {"4", "3"}},
        {"begin after end", {to, from, {}, {}, {}}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(c.filter), c.expected) << c.name;
}

TEST_F(AuthorizeLogStatementsTest, ManagersAreThoseHoldingAnAuthorisationRight)
{
    EXPECT_EQ(rows(AuthorizeLogStatements::managers()), (QStringList{"王经理|M1", "李经理|M2"}));
    EXPECT_EQ(rows(AuthorizeLogStatements::wholeLog()).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("4"));
    EXPECT_FALSE(AuthorizeLogStatements::operateTypes().contains(QStringLiteral("无卡会员授权")));
}

} // namespace
