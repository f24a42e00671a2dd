// The demo venue as venue-db builds it from demo/*.sql: today's bills agree with their lines, and
// every bill layout and the member receipt print through the real report engine on it.
#include "core/ReportDesign.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/SqlQuote.h"
#include "platform/report/ReportEngine.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include "support/DemoVenueFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Every test here gets its own connection and report engine on the demo database that s_demo
// holds. Bills go through printBill, which loads a layout and sets its variables, then through
// exported, which hands back the printed texts as one flat list. The tests find values in that
// list by position, so the order in which exported collects them matters to valueAfter and to each
// mid() or at() below.
class DemoVenueTest : public DemoVenueSuite
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so a demo that did not build
        // is reported once with the builder's output instead of as a row of failed queries.
        ASSERT_TRUE(s_demo->built()) << s_demo->buildOutput().toStdString();
        ASSERT_TRUE(connection.open(db::Schema::connectionStringFor(s_demo->path())))
            << connection.lastError().toStdString();
        engine.setConnection(&connection);
    }

    // Answers the first column of the first row as text and an empty string when no row matched.
    // The approval test relies on this: "nobody may approve" is the same as an empty answer.
    QString scalar(const QString &tsql)
    {
        const db::ResultSet rs = connection.query(tsql);
        return rs.rowCount() > 0 ? rs.at(0, 0).toString() : QString();
    }

    // Loads the stored layout, sets the variables bill printing sets and prints it to a PDF file;
    // answers the texts of every page in order.
    QStringList printBill(const QString &layoutNo, const QString &billId, bool history)
    {
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and
        // cannot stand in a function that returns one. Printing therefore goes on after a failed
        // load.
        EXPECT_TRUE(LoadStoredReportDesign(engine, connection, layoutNo)) << layoutNo.toStdString();
        ReportVariables &variables = engine.variables();
        // One engine prints several bills within a test, so values left from the bill before must
        // go first.
        variables.clear();
        variables.set(QStringLiteral("rmUserName"), QStringLiteral("星光KTV"));
        variables.set(QStringLiteral("rmReportName"), QStringLiteral("收款账单"));
        variables.set(QStringLiteral("rmCurClerkName"), QStringLiteral("总经理"));
        variables.set(QStringLiteral("rmMasterID"), billId);
        // The date comes from the database's clock, not the test machine's. Style 23 writes
        // yyyy-mm-dd, which fills the ten characters exactly.
        variables.set(QStringLiteral("rmSysDate"), scalar(QStringLiteral("Select Convert(varchar(10), GetDate(), 23)")));
        variables.set(QStringLiteral("rmSettleID"), QString());
        variables.set(QStringLiteral("rmBillOrderNo"), QString());
        variables.set(QStringLiteral("rmIfWhole"), QStringLiteral("1"));
        // Must agree with where the bill is kept: the bills checked against His_Folio are printed
        // with "1", those checked against Folio with "0".
        variables.set(QStringLiteral("rmIfHis"), history ? QStringLiteral("1") : QStringLiteral("0"));
        variables.set(QStringLiteral("rmBillNo"), QStringLiteral("01"));
        // The PDF is named after the layout, so a second bill on the same layout goes to the same
        // path.
        return exported(layoutNo);
    }

    // The texts are read from the pages the engine prepared for this export, not parsed back out
    // of the PDF. Of the file itself it is checked that it was written and is not empty.
    QStringList exported(const QString &name)
    {
        const QString file = s_demo->filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(engine.exportPdf(file)) << engine.errorText().toStdString();
        EXPECT_GT(QFileInfo(file).size(), 0);
        QStringList texts;
        for (const PreparedPage &page : engine.lastPrepared().pages) {
            for (const PreparedItem &item : page.items) {
                // Lines, pictures and other kinds are skipped, so neighbours in the list are
                // neighbouring texts, even across a page break.
                if (item.kind == ReportObject::Text)
                    texts << item.text;
            }
        }
        return texts;
    }

    // The text right after `caption` on the printout (the value printed beside it).
    static QString valueAfter(const QStringList &texts, const QString &caption)
    {
        // Finds the first text equal to the whole caption. If the caption is missing or is the
        // last text, the answer is a marker such as "<no 消费合计>", so the failed comparison names
        // what was not found.
        const qsizetype at = texts.indexOf(caption);
        return at >= 0 && at + 1 < texts.size() ? texts.at(at + 1) : QStringLiteral("<no %1>").arg(caption);
    }

    // Item money of a bill by the money rules: price x quantity x discount over item lines that
    // are no package component and no flower order, as "#,##0.00".
    QString itemMoney(const QString &folio, const QString &billId)
    {
        // An aggregate without Group By gives one row even when no line matches, so there is a row
        // to read for a bill without items.
        const double money = connection
                                 .query(QStringLiteral("Select Sum(F_Price*F_Quantity*F_DisRate) From %1 Where MT_ID=%2 "
                                                       "And F_Flag='N' And F_IfPackChild=0 And F_FlowerFlag=0")
                                            .arg(folio, db::sqlQuote(billId)))
                                 .at(0, 0)
                                 .toDouble();
        // The English locale is named so that the result does not follow the machine's settings:
        // 2272 becomes "2,272.00".
        return QLocale(QLocale::English).toString(money, 'f', 2);
    }

    // Declared before the engine, which is given its address, so that it is destroyed after it.
    db::Connection connection;
    ReportEngine engine;
    // Tests expect this to be empty after printing and show its texts when it is not.
    MessageRecorder messages;
};

TEST_F(DemoVenueTest, BillHeadersAgreeWithTheirLines)
{
    // Every bill with lines, today's and the closed days', against the sums its lines give.
    for (const auto &[master, folio] : {std::pair{"Master", "Folio"}, std::pair{"His_Master", "His_Folio"}}) {
        SCOPED_TRACE(master);
        // Columns 1 to 6 are the amounts stored in the bill header, and 7 to 12 are the same
        // amounts summed from the lines, in the same order. The sums leave out F_DisRate, so they
        // are amounts before discount, unlike itemMoney. IsNull turns the sum of no lines into 0,
        // which a header without gifts or payments can equal.
        const db::ResultSet rows = connection.query(QStringLiteral(
            "Select M.MT_ID, M.MT_FoodMoney, M.MT_FreeMoney, M.MT_AutoFreeMoney, M.MT_PayedMoney, M.MT_PayMoney01, M.MT_PayMoney02,"
            " (Select IsNull(Sum(F_Price*F_Quantity), 0) From %2 F Where F.MT_ID=M.MT_ID And F_Flag='N' And F_IfPackChild=0 And F_FlowerFlag=0),"
            " (Select IsNull(Sum(F_Price*F_Quantity), 0) From %2 F Where F.MT_ID=M.MT_ID And F_Flag='F' And F_AutoFreed=0 And F_FreeType=0 And F_IfPackChild=0),"
            " (Select IsNull(Sum(F_Price*F_Quantity), 0) From %2 F Where F.MT_ID=M.MT_ID And F_Flag='F' And F_AutoFreed=1 And F_IfPackChild=0),"
            " (Select IsNull(Sum(F_Price), 0) From %2 F Where F.MT_ID=M.MT_ID And F_Flag='P' And F_FlowerFlag=0),"
            " (Select IsNull(Sum(F_Price), 0) From %2 F Where F.MT_ID=M.MT_ID And F_Flag='P' And F_FlowerFlag=0 And FD_No='01'),"
            " (Select IsNull(Sum(F_Price), 0) From %2 F Where F.MT_ID=M.MT_ID And F_Flag='P' And F_FlowerFlag=0 And FD_No='02')"
            " From %1 M Where Exists (Select * From %2 F Where F.MT_ID=M.MT_ID)")
                                                        .arg(QLatin1String(master), QLatin1String(folio)));
        // Without a least number of rows the loop below would pass on an empty result.
        ASSERT_GE(rows.rowCount(), 12);
        for (int row = 0; row < rows.rowCount(); ++row) {
            SCOPED_TRACE(rows.at(row, 0).toString().toStdString());
            // Header column 1 is compared with sum column 7, 2 with 8, and so on up to 6 with 12.
            for (int column = 1; column <= 6; ++column)
                EXPECT_DOUBLE_EQ(rows.at(row, column).toDouble(), rows.at(row, column + 6).toDouble()) << "column " << column;
        }
    }
    // The room whose later order is not settled yet keeps that amount apart.
    EXPECT_EQ(scalar(QStringLiteral("Select MT_FoodMoneyNoSettle From Master Where MT_ID='D00014'")), QStringLiteral("120"));
}

TEST_F(DemoVenueTest, ManagersApproveByPasswordOrCardAsTheReadmeSays)
{
    // One identification, by password or card number, with the right asked for. Password 8002
    // appears twice, since the same clerk holds one right and lacks another.
    struct Case
    {
        const char *where;
        const char *right;
        const char *manager; // "" when nobody may approve
    };
    const Case cases[] = {
        {"C_PassWord='8001'", "C_HasRights_ModifyPayWay", "D001"},
        {"C_CardNo='100001'", "C_HasRights_SelectVipSettle", "D001"},
        {"C_PassWord='8002'", "C_HasRights_TiShengZengSongQuanXian", "D002"},
        {"C_PassWord='8002'", "C_HasRights_ModifyReserveClerk", ""},
        {"C_CardNo='100003'", "C_HasRights_ImmediaReturnMoney", "D003"},
        {"C_PassWord='8004'", "C_HasRights_CompanyPay", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        // The right is itself a column name, so it goes into the condition as such. A wrong
        // password and a missing right look alike here: no row, hence an empty text.
        EXPECT_EQ(scalar(QStringLiteral("Select C_No from Clerk Where %1 And %2=1").arg(QLatin1String(c.where), QLatin1String(c.right))),
                  QLatin1String(c.manager));
    }
    // The card's holder is named from the staff file, as the dialogs show it.
    EXPECT_EQ(scalar(QStringLiteral("Select DA_XingMing from RS_DangAn Where DA_CardID='100002'")), QStringLiteral("王经理"));
}

TEST_F(DemoVenueTest, HostessPhotosAreBitmapAndJpegImages)
{
    const db::ResultSet rows = connection.query(QStringLiteral("Select DA_ID, DA_Photo From RS_DangAn Where DA_Photo Is Not Null Order By DA_ID"));
    ASSERT_EQ(rows.rowCount(), 3);
    // "BM" opens a Windows bitmap file. Ordering by DA_ID fixes which photo comes first.
    EXPECT_TRUE(rows.at(0, 1).toByteArray().startsWith("BM"));
    for (int row = 0; row < rows.rowCount(); ++row) {
        QImage image;
        // No format is passed, so Qt recognises each image from its content.
        EXPECT_TRUE(image.loadFromData(rows.at(row, 1).toByteArray())) << rows.at(row, 0).toString().toStdString();
        EXPECT_EQ(image.size(), QSize(24, 32));
    }
}

TEST_F(DemoVenueTest, SummaryBillsNetReturnsAndApplyDiscounts)
{
    // A08: a package (its components not listed), six beers less two returned, whisky at 90 %.
    const QStringList texts = printBill(QStringLiteral("02001"), QStringLiteral("D00011"), false);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(valueAfter(texts, QStringLiteral("消费合计")), itemMoney(QStringLiteral("Folio"), QStringLiteral("D00011")));
    // The literal is checked besides the query, because the printout and the database could
    // otherwise agree on a wrong amount.
    EXPECT_EQ(valueAfter(texts, QStringLiteral("消费合计")), QStringLiteral("2,272.00"));
    const qsizetype heineken = texts.indexOf(QStringLiteral("喜力啤酒"));
    ASSERT_GE(heineken, 0);
    // Name, quantity, price and amount follow one another on a summary line: 6 - 2 = 4 bottles,
    // and 4 x 28.00 = 112.00.
    EXPECT_EQ(texts.mid(heineken, 4), (QStringList{QStringLiteral("喜力啤酒"), QStringLiteral("4"), QStringLiteral("28.00"), QStringLiteral("112.00")}));
    const qsizetype whisky = texts.indexOf(QStringLiteral("芝华士12年"));
    ASSERT_GE(whisky, 0);
    // The amount is the third text after the name; 792.00 is 90 % of 880.00.
    EXPECT_EQ(texts.at(whisky + 3), QStringLiteral("792.00"));
    EXPECT_TRUE(texts.contains(QStringLiteral("啤酒套餐")));
    // Components carry two leading spaces, and contains() compares whole texts, so the spaces are
    // part of the check.
    EXPECT_FALSE(texts.contains(QStringLiteral("  百威啤酒")));
    // Gifts and payments are listed apart from the consumption.
    EXPECT_EQ(valueAfter(texts, QStringLiteral("实收金额")), QStringLiteral("1,000.00"));
    EXPECT_TRUE(texts.contains(QStringLiteral("会员卡")));
    EXPECT_TRUE(texts.contains(QStringLiteral("赠送合计: 148.00"))); // 118 by a manager and 30 automatic
}

TEST_F(DemoVenueTest, DetailedBillsIndentPackageComponentsAndShowReturns)
{
    const QStringList texts = printBill(QStringLiteral("02002"), QStringLiteral("D00011"), false);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
    const qsizetype package = texts.indexOf(QStringLiteral("啤酒套餐"));
    ASSERT_GE(package, 0);
    // The components follow their package indented, with their quantity and no amount.
    EXPECT_EQ(texts.mid(package + 5, 4),
              (QStringList{QStringLiteral("  百威啤酒"), QStringLiteral("12"), QStringLiteral("25.00"), QStringLiteral("1.00")}));
    // The returned beers stay a line of their own here, where the summary layout shows the net 4.
    // The total is the same 2,272.00 on both.
    EXPECT_TRUE(texts.contains(QStringLiteral("-2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("  可乐"))); // the package's automatic gift
    EXPECT_EQ(valueAfter(texts, QStringLiteral("消费合计")), QStringLiteral("2,272.00"));
    // A01's flowers are listed but not charged with the consumption.
    const QStringList flowers = printBill(QStringLiteral("02002"), QStringLiteral("D00008"), false);
    EXPECT_TRUE(flowers.contains(QStringLiteral("玫瑰花束")));
    // itemMoney leaves out lines with F_FlowerFlag set, so the totals agree only if the layout
    // leaves the flowers out too.
    EXPECT_EQ(valueAfter(flowers, QStringLiteral("消费合计")), itemMoney(QStringLiteral("Folio"), QStringLiteral("D00008")));
}

TEST_F(DemoVenueTest, EveryBillLayoutPrintsTodaysAndClosedDaysBills)
{
    struct Case
    {
        const char *layout;
        const char *bill;
        bool history;
        QStringList expected; // texts the printout holds
    };
    // The history flag goes with the bill: those numbered H are looked up in His_Folio, those
    // numbered D in Folio. Layout 02002 is printed by the test above.
    const Case cases[] = {
        {"02001", "H01001", true, {QStringLiteral("轩尼诗VSOP"), QStringLiteral("消费合计")}},
        {"02005", "D00011", false, {QStringLiteral("Chivas Regal 12"), QStringLiteral("Heineken"), QStringLiteral("Total"), QStringLiteral("Member Card")}},
        {"02006", "D00011", false, {QStringLiteral("  Budweiser"), QStringLiteral("Amount Due")}},
        {"02101", "D00017", false, {QStringLiteral("房费"), QStringLiteral("198.00")}},
        {"02102", "H01003", true, {QStringLiteral("房费"), QStringLiteral("300.00")}},
        {"02103", "D00017", false, {QStringLiteral("Room Fee"), QStringLiteral("198.00")}},
        {"02104", "H02003", true, {QStringLiteral("Room Fee"), QStringLiteral("Small Fruit Plate")}},
        {"02006", "H01001", true, {QStringLiteral("Hennessy VSOP"), QStringLiteral("Member Card")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.bill);
        const QStringList texts = printBill(QLatin1String(c.layout), QLatin1String(c.bill), c.history);
        for (const QString &text : c.expected)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u'|').toStdString();
        // English layouts caption the sum "Total", the others "消费合计"; the caption found on the
        // printout decides which one to read.
        const QString total = texts.contains(QStringLiteral("Total")) ? QStringLiteral("Total") : QStringLiteral("消费合计");
        EXPECT_EQ(valueAfter(texts, total), itemMoney(c.history ? QStringLiteral("His_Folio") : QStringLiteral("Folio"), QLatin1String(c.bill)));
    }
    // An English bill names an item without an English name by its own name.
    const QStringList v01 = printBill(QStringLiteral("02005"), QStringLiteral("D00025"), false);
    EXPECT_TRUE(v01.contains(QStringLiteral("开心果")));
    EXPECT_TRUE(v01.contains(QStringLiteral("Hennessy VSOP")));
    // Checked once at the end, this covers the eight cases and the extra bill.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(DemoVenueTest, MemberReceiptPrintsOneCardPayment)
{
    const QString line = scalar(QStringLiteral("Select F_ID From Folio Where MT_ID='D00011' And F_Flag='P' And FD_No='02'"));
    // An empty line number would make the receipt checks below fail for a reason that has nothing
    // to do with the layout.
    ASSERT_FALSE(line.isEmpty());
    ASSERT_TRUE(LoadStoredReportDesign(engine, connection, QStringLiteral("06102")));
    // printBill is not used because the receipt is chosen by a payment line, rmFolioID, and not by
    // a bill number.
    engine.variables().clear();
    engine.variables().set(QStringLiteral("rmUserName"), QStringLiteral("星光KTV"));
    engine.variables().set(QStringLiteral("rmReportName"), QStringLiteral("会员消费账单"));
    engine.variables().set(QStringLiteral("rmCurClerkName"), QStringLiteral("总经理"));
    engine.variables().set(QStringLiteral("rmFolioID"), line);
    const QStringList texts = exported(QStringLiteral("06102"));
    EXPECT_EQ(engine.lastPrepared().pages.size(), 1);
    // filter() keeps every text containing the caption, so equality with a one-element list also
    // proves that no second card was printed.
    EXPECT_EQ(texts.filter(QStringLiteral("卡号:")), QStringList{QStringLiteral("卡号: V8800001")});
    EXPECT_TRUE(texts.contains(QStringLiteral("消费金额: 1,000.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("其中赠送余额: 200.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("房台: A08")));
}

} // namespace
