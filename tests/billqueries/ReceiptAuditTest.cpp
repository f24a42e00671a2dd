#include "BillQueriesFixture.h"

#include "billqueries/frmVerifySettleBill.h"
#include "controls/BandedResultGrid.h"
#include "controls/GridEmptyText.h"
#include "controls/GridFooterValues.h"
#include "controls/QueryFilterTree.h"
#include "controls/QueryPanelView.h"
#include "controls/ResultGrid.h"
#include "db/Dataset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

constexpr const char *AuditDate = "2026-12-11"; // the day before BillsFixture::BusinessDate

// Payment ways 01 现金, 02 会员卡 and 03 支票 (never used in these days), and a helper that writes
// one bill of the audited day with its payment lines.
class ReceiptAuditTest : public BillQueriesFixture
{
protected:
    void SetUp() override
    {
        BillQueriesFixture::SetUp();
        addWay("01", "现金");
        addWay("02", "会员卡");
        addWay("03", "支票");
    }

    void addWay(const QString &code, const QString &name)
    {
        insert(QStringLiteral("PayWay"), {{"PW_No", code}, {"PW_Name", name}});
    }

    void addHistoryBill(const QString &billId, const QString &date = QLatin1String(AuditDate))
    {
        insert(QStringLiteral("His_Master"), {{"MT_ID", billId}, {"R_No", "V01"}, {"MT_Date", date}, {"MT_RoomMoneyMode", 0}});
    }

    // One payment line; a group number 0 is no group.
    void addPayment(const QString &billId, const QString &way, double amount, int settleId, int immediateId,
                    const QString &cashierNo = QStringLiteral("001"), const QString &cashier = QStringLiteral("张三"))
    {
        insert(QStringLiteral("His_Folio"), {{"MT_ID", billId},
                                             {"F_Flag", "P"},
                                             {"FD_No", way},
                                             {"F_Price", amount},
                                             {"F_SettleID", settleId ? QVariant(settleId) : QVariant()},
                                             {"F_ImmediaPayID", immediateId ? QVariant(immediateId) : QVariant()},
                                             {"F_InputClerkNo", cashierNo},
                                             {"F_InputClerk", cashier}});
    }

    void addCanceled(int billType, int oldNo, int newNo)
    {
        insert(QStringLiteral("CanceledBillNo"), {{"CBN_SysDate", AuditDate},
                                                  {"CBN_BillType", billType},
                                                  {"CBN_MasterID", "H1"},
                                                  {"CBN_OldBillID", oldNo},
                                                  {"CBN_NewBillID", newNo},
                                                  {"CBN_CancelReason", "打印机卡纸"}});
    }

    // The grid's rows as "caption=value" of every shown column, one line a row.
    QStringList gridRows(TfrmVerifySettleBill &window)
    {
        QStringList out;
        db::Dataset &data = window.dataset();
        for (int row = 0; row < data.recordCount(); ++row) {
            QStringList cells;
            for (const controls::BandedColumn &column : window.grid()->layout().columns) {
                const QVariant value = data.valueAt(row, data.fieldIndex(column.field));
                cells << column.caption + u'=' + (value.isNull() ? QStringLiteral("NULL") : value.toString());
            }
            out << cells.join(u' ');
        }
        return out;
    }

    QStringList captions(TfrmVerifySettleBill &window)
    {
        QStringList out;
        for (const controls::BandedColumn &column : window.grid()->layout().columns)
            out << window.grid()->layout().bands[column.band].caption + u'/' + column.caption;
        return out;
    }

    QString ranges(TfrmVerifySettleBill &window)
    {
        QStringList texts;
        for (const char *name : {"edtImmediaBillBegin", "edtImmediaBillEnd", "edtImmediaBillTotal", "edtImmediaBillCancled",
                                 "edtSettleBillBegin", "edtSettleBillEnd", "edtSettleBillTotal", "edtSettleBillCanceled"})
            texts << text(window, name)->text();
        return texts.join(u'|');
    }

    static QLineEdit *text(TfrmVerifySettleBill &window, const char *name)
    {
        auto *box = window.findChild<QLineEdit *>(QLatin1String(name));
        EXPECT_TRUE(box) << name;
        return box;
    }

    static QTreeWidget *cashierTree(TfrmVerifySettleBill &window) { return window.sideTree()->tree(); }
    static QPushButton *settleButton(TfrmVerifySettleBill &window) { return window.button(TfrmVerifySettleBill::PrintSettle); }
    static QPushButton *immediateButton(TfrmVerifySettleBill &window)
    {
        return window.button(TfrmVerifySettleBill::PrintImmediaPay);
    }

    void selectCashier(TfrmVerifySettleBill &window, const QString &name)
    {
        const QList<QTreeWidgetItem *> found = cashierTree(window)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window.sideTree()->choose(cashierTree(window)->indexOfTopLevelItem(found.first()));
    }
};

} // namespace

TEST_F(ReceiptAuditTest, OpensOnTheDayBeforeTheBusinessDateAndQueriesNothingUntilAsked)
{
    addHistoryBill(QStringLiteral("H1"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 300, 7, 0);
    TfrmVerifySettleBill window;
    EXPECT_EQ(window.auditDate(), QLatin1String(AuditDate));
    EXPECT_EQ(cashierTree(window)->topLevelItemCount(), 0);
    EXPECT_FALSE(window.dataset().isActive());
    EXPECT_FALSE(window.runForChosenNode()); // an empty tree: nothing
    EXPECT_FALSE(window.dataset().isActive());
    EXPECT_EQ(ranges(window), QStringLiteral("|||||||"));
    EXPECT_FALSE(settleButton(window)->isEnabled());
    EXPECT_FALSE(immediateButton(window)->isEnabled());
}

TEST_F(ReceiptAuditTest, OneSettlementInTwoWaysIsOneRowWithEveryWaysColumnAndTheTotal)
{
    addHistoryBill(QStringLiteral("H1"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 300, 7, 0);
    addPayment(QStringLiteral("H1"), QStringLiteral("02"), 200, 7, 0);
    addHistoryBill(QStringLiteral("H9"), QStringLiteral("2026-12-10")); // another day
    addPayment(QStringLiteral("H9"), QStringLiteral("01"), 1000, 3, 0);

    TfrmVerifySettleBill window;
    window.runQuery();

    EXPECT_EQ(captions(window), (QStringList{"/主单号", "/收款员", "/账单号", "/即付款单号", "/账单类别", "收款/现金", "收款/会员卡",
                                             "收款/支票", "合计/金额"}));
    EXPECT_EQ(gridRows(window), QStringList{"主单号=H1 收款员=张三 账单号=7 即付款单号=NULL 账单类别=收款单 现金=300 会员卡=200 支票=0 金额=500"});
    QList<int> widths;
    for (const controls::GridColumn &column : window.grid()->columns())
        widths << column.width;
    EXPECT_EQ(widths, (QList<int>{77, 56, 50, 66, 56, 50, 50, 50, 50}));
    EXPECT_EQ(window.grid()->frozenColumns(), 5);
    EXPECT_TRUE(settleButton(window)->isEnabled());
    EXPECT_FALSE(immediateButton(window)->isEnabled());
    // No immediate payment: Min and Max are NULL, Count is 0.
    EXPECT_EQ(ranges(window), QStringLiteral("||0|0|7|7|1|0"));
}

TEST_F(ReceiptAuditTest, AnImmediatePaymentAndTheSettlementAreTwoRowsAndTheButtonsFollowTheRow)
{
    addHistoryBill(QStringLiteral("H1"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 100, 0, 21);
    addPayment(QStringLiteral("H1"), QStringLiteral("02"), 50, 0, 21); // one immediate payment in two ways
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 400, 8, 0);
    addPayment(QStringLiteral("H1"), QStringLiteral("02"), 20, 8, 0);

    TfrmVerifySettleBill window;
    window.runQuery();

    const QStringList rows = gridRows(window);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("即付款单号=21 账单类别=即付款单 现金=100 会员卡=50 支票=0 金额=150")));
    EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("账单号=8 即付款单号=NULL 账单类别=收款单 现金=400 会员卡=20 支票=0 金额=420")));
    // Immediate payments count their payment lines, settlements their numbers.
    EXPECT_EQ(ranges(window), QStringLiteral("21|21|2|0|8|8|1|0"));

    for (int row = 0; row < 2; ++row) {
        window.dataset().setCurrentIndex(row);
        const bool immediate = window.dataset().fieldByName(QStringLiteral("BillType")).asString() == QStringLiteral("即付款单");
        EXPECT_EQ(immediateButton(window)->isEnabled(), immediate) << row;
        EXPECT_EQ(settleButton(window)->isEnabled(), !immediate) << row;
    }
}

TEST_F(ReceiptAuditTest, ACashierNarrowsTheRowsButNotTheNumberRanges)
{
    addHistoryBill(QStringLiteral("H1"));
    addHistoryBill(QStringLiteral("H2"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 100, 5, 0, QStringLiteral("001"), QStringLiteral("张三"));
    addPayment(QStringLiteral("H2"), QStringLiteral("01"), 80, 6, 0, QStringLiteral("002"), QStringLiteral("李四"));
    addPayment(QStringLiteral("H2"), QStringLiteral("02"), 30, 0, 31, QStringLiteral("002"), QStringLiteral("李四"));

    TfrmVerifySettleBill window;
    window.runQuery();
    ASSERT_EQ(cashierTree(window)->topLevelItemCount(), 3);
    EXPECT_EQ(cashierTree(window)->topLevelItem(0)->text(0), QStringLiteral("全部员工"));
    EXPECT_EQ(gridRows(window).size(), 3);
    const QString dayRanges = ranges(window);
    EXPECT_EQ(dayRanges, QStringLiteral("31|31|1|0|5|6|2|0"));

    selectCashier(window, QStringLiteral("张三"));
    EXPECT_EQ(gridRows(window), QStringList{"主单号=H1 收款员=张三 账单号=5 即付款单号=NULL 账单类别=收款单 现金=100 会员卡=0 支票=0 金额=100"});
    EXPECT_EQ(ranges(window), dayRanges);
    selectCashier(window, QStringLiteral("李四"));
    EXPECT_EQ(gridRows(window).size(), 2);
    EXPECT_EQ(ranges(window), dayRanges);
}

TEST_F(ReceiptAuditTest, LinesWithoutACashierNumberHaveTheirOwnNodes)
{
    addHistoryBill(QStringLiteral("H1"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 100, 5, 0);
    insert(QStringLiteral("His_Folio"), {{"MT_ID", "H1"}, {"F_Flag", "P"}, {"FD_No", "02"}, {"F_Price", 70}, {"F_SettleID", 6}});

    TfrmVerifySettleBill window;
    window.runQuery();
    // A cashier known by name only (no number): that name's lines, not everyone's.
    insert(QStringLiteral("His_Folio"), {{"MT_ID", "H1"}, {"F_Flag", "P"}, {"FD_No", "01"}, {"F_Price", 40}, {"F_SettleID", 7},
                                         {"F_InputClerk", "临时工 "}});
    window.runQuery();
    EXPECT_EQ(gridRows(window).size(), 3);
    selectCashier(window, QStringLiteral("(空)"));
    EXPECT_EQ(gridRows(window), QStringList{"主单号=H1 收款员=NULL 账单号=6 即付款单号=NULL 账单类别=收款单 现金=0 会员卡=70 支票=0 金额=70"});
    selectCashier(window, QStringLiteral("临时工"));
    EXPECT_EQ(gridRows(window), QStringList{"主单号=H1 收款员=临时工  账单号=7 即付款单号=NULL 账单类别=收款单 现金=40 会员卡=0 支票=0 金额=40"});
}

TEST_F(ReceiptAuditTest, CancelledNumbersGoToTheGridOfTheirType)
{
    addHistoryBill(QStringLiteral("H1"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 100, 5, 0);
    addCanceled(1, 11, 12);
    addCanceled(1, 13, 14);
    insert(QStringLiteral("CanceledBillNo"), {{"CBN_SysDate", "2026-12-10"}, {"CBN_BillType", 0}, {"CBN_OldBillID", 1}});

    TfrmVerifySettleBill window;
    window.runQuery();

    EXPECT_EQ(text(window, "edtImmediaBillCancled")->text(), QStringLiteral("2"));
    EXPECT_EQ(text(window, "edtSettleBillCanceled")->text(), QStringLiteral("0"));
    EXPECT_EQ(window.panel(0)->dataset().recordCount(), 2);
    controls::GridEmptyText *immediateEmpty = window.panel(0)->emptyText();
    controls::GridEmptyText *settleEmpty = window.panel(1)->emptyText();
    ASSERT_TRUE(immediateEmpty && settleEmpty);
    EXPECT_EQ(settleEmpty->text(), QStringLiteral("无无效帐单"));
    EXPECT_TRUE(settleEmpty->isShown());
    EXPECT_FALSE(immediateEmpty->isShown());
}

TEST_F(ReceiptAuditTest, WayNamesThatAreNoPlainAliasKeepTheirOwnColumn)
{
    exec(QStringLiteral("delete from PayWay"));
    addWay(QStringLiteral("01"), QStringLiteral("现 金_1"));
    addWay(QStringLiteral("0'"), QStringLiteral("卡]券"));
    addWay(QStringLiteral("03"), QStringLiteral("O'Neil"));
    addHistoryBill(QStringLiteral("H1"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 10, 5, 0, QStringLiteral("0'1"), QStringLiteral("O'Hara"));
    addPayment(QStringLiteral("H1"), QStringLiteral("0'"), 20, 5, 0, QStringLiteral("0'1"), QStringLiteral("O'Hara"));
    addPayment(QStringLiteral("H1"), QStringLiteral("03"), 40, 5, 0, QStringLiteral("0'1"), QStringLiteral("O'Hara"));

    TfrmVerifySettleBill window;
    window.runQuery();
    // Ways in code order: "0'" sorts before "01".
    EXPECT_EQ(captions(window).mid(5), (QStringList{"收款/卡]券", "收款/现 金_1", "收款/O'Neil", "合计/金额"}));
    selectCashier(window, QStringLiteral("O'Hara"));
    EXPECT_EQ(gridRows(window),
              QStringList{"主单号=H1 收款员=O'Hara 账单号=5 即付款单号=NULL 账单类别=收款单 卡]券=20 现 金_1=10 O'Neil=40 金额=70"});
}

TEST_F(ReceiptAuditTest, TwoWaysOfOneNameKeepTheirOwnTakingsAndFooters)
{
    // Before, both ways of one name (letter case aside) got one alias, and both columns showed
    // the first way's takings.
    addWay(QStringLiteral("04"), QStringLiteral("现金"));
    addWay(QStringLiteral("05"), QStringLiteral("Visa"));
    addWay(QStringLiteral("06"), QStringLiteral("VISA"));
    addHistoryBill(QStringLiteral("H1"));
    addPayment(QStringLiteral("H1"), QStringLiteral("01"), 300, 7, 0);
    addPayment(QStringLiteral("H1"), QStringLiteral("04"), 50, 7, 0);
    addPayment(QStringLiteral("H1"), QStringLiteral("05"), 20, 7, 0);
    addPayment(QStringLiteral("H1"), QStringLiteral("06"), 7, 7, 0);

    TfrmVerifySettleBill window;
    window.runQuery();
    EXPECT_EQ(captions(window).mid(5), (QStringList{"收款/现金", "收款/会员卡", "收款/支票", "收款/现金(04)", "收款/Visa",
                                                    "收款/VISA(06)", "合计/金额"}));
    EXPECT_EQ(gridRows(window), QStringList{"主单号=H1 收款员=张三 账单号=7 即付款单号=NULL 账单类别=收款单 现金=300 会员卡=0 支票=0 "
                                            "现金(04)=50 Visa=20 VISA(06)=7 金额=377"});
    QStringList footers;
    for (int column = 5; column < 12; ++column)
        footers << window.grid()->footerValues()->text(column);
    EXPECT_EQ(footers, (QStringList{"300", "0", "0", "50", "20", "7", "377"}));
}

TEST_F(ReceiptAuditTest, AGroupNumberZeroIsNoGroup)
{
    // Lines written with 0 instead of NULL in the unused group number.
    addHistoryBill(QStringLiteral("H1"));
    insert(QStringLiteral("His_Folio"), {{"MT_ID", "H1"}, {"F_Flag", "P"}, {"FD_No", "01"}, {"F_Price", 60}, {"F_SettleID", 9},
                                         {"F_ImmediaPayID", 0}, {"F_InputClerkNo", "001"}, {"F_InputClerk", "张三"}});
    insert(QStringLiteral("His_Folio"), {{"MT_ID", "H1"}, {"F_Flag", "P"}, {"FD_No", "01"}, {"F_Price", 15}, {"F_SettleID", 0},
                                         {"F_ImmediaPayID", 4}, {"F_InputClerkNo", "001"}, {"F_InputClerk", "张三"}});
    TfrmVerifySettleBill window;
    window.runQuery();
    QStringList rows = gridRows(window);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"主单号=H1 收款员=张三 账单号=0 即付款单号=4 账单类别=即付款单 现金=15 会员卡=0 支票=0 金额=15",
                                             "主单号=H1 收款员=张三 账单号=9 即付款单号=0 账单类别=收款单 现金=60 会员卡=0 支票=0 金额=60"}));
    EXPECT_EQ(ranges(window), QStringLiteral("4|4|1|0|9|9|1|0"));
    ASSERT_TRUE(window.dataset().locate(QStringLiteral("F_ImmediaPayID"), 4));
    EXPECT_TRUE(immediateButton(window)->isEnabled());
    EXPECT_FALSE(settleButton(window)->isEnabled());
}
