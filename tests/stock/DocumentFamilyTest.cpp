#include "StockWindowHelpers.h"

#include "core/WindowRegistry.h"
#include "stock/DocumentWindows.h"
#include "stock/GoodsFilters.h"
#include "support/MessageRecorder.h"
#include "support/StockFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

using namespace stockTest;
using stock::DocumentFamily;
namespace F = stock::DocumentFilters;

class DocumentFamilyTest : public StockFixture
{
protected:
    static QStringList sorted(QStringList rows)
    {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static QStringList lineColumns() { return {"单据日期", "方向", "货号", "数量", "金额"}; }
    static QStringList totalColumns() { return {"货号", "数量", "金额", "笔数"}; }
};

// Each family from its own point of view, with the first warehouse chosen as the window opens.
TEST_F(DocumentFamilyTest, EachFamilyShowsItsLinesSignedWithItsDirectionTextsAndRedRows)
{
    struct Case
    {
        DocumentFamily::Member member;
        QStringList rows;   // sorted
        QStringList red;    // sorted, the red ones
        QString quantitySum;
    };
    const QList<Case> cases{
        {DocumentFamily::Member::StockIn,
         {"2026-11-20|进货|00001|40.00|2000.00", "2026-11-20|进货|00002|4.00|120.00", "2026-11-30|退货|00001|-4.00|-200.00",
          "2026-11-30|退货|00002|-4.00|-100.00", "2026-12-03|进货|00001|10.00|500.00"},
         {"2026-11-30|退货|00001|-4.00|-200.00", "2026-11-30|退货|00002|-4.00|-100.00"},
         "46.00"},
        {DocumentFamily::Member::StockOut,
         {"2026-11-30|领出|00001|6.00|300.00", "2026-12-01|退还|00001|-1.00|-50.00"},
         {"2026-12-01|退还|00001|-1.00|-50.00"},
         "5.00"},
        {DocumentFamily::Member::Transfer,
         {"2026-12-01|拨出|00001|20.00|1000.00", "2026-12-02|退拨|00001|-2.00|-100.00"},
         {"2026-12-02|退拨|00001|-2.00|-100.00"},
         "18.00"},
        {DocumentFamily::Member::DirectDelivery, {"2026-11-25|拨入|00001|5.00|250.00"}, {}, "5.00"},
    };
    for (const Case &c : cases) {
        controls::QueryWindow w(DocumentFamily::of(c.member).lineWindow());
        const std::string name = DocumentFamily::of(c.member).lineCaption.toStdString();
        ASSERT_TRUE(w.runQuery()) << name;
        const QStringList rows = shownRows(w, lineColumns());
        EXPECT_EQ(sorted(rows), c.rows) << name;
        QStringList red;
        for (int r : redRows(w))
            red << rows[r];
        EXPECT_EQ(sorted(red), c.red) << name;
        EXPECT_EQ(footerText(w, QStringLiteral("数量")), c.quantitySum) << name;
    }
}

TEST_F(DocumentFamilyTest, TotalsCountLinesThatTheLineWindowDropsForAMissingTypeRow)
{
    // A stock-in of H2 whose type has no row.
    exec(QStringLiteral("Insert Into CK_DanJu (DJ_ID, DJ_No, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_DanJuLeiXing, DJ_FangXiang, DJ_JieZhuanBiaoZhi,"
                        " DJ_CangKuNo) Values (30, 'RK0030', '2026-11-21', 1, 99, 1, 0, '01')"));
    exec(QStringLiteral("Insert Into CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_JinE) Values (30, 30, 2, 7, 210)"));
    TfrmRuKuMingXiChaXun lines;
    lines.runQuery();
    EXPECT_FALSE(shownRows(lines, lineColumns()).join(u' ').contains(QStringLiteral("7.00")));

    struct Case
    {
        DocumentFamily::Member member;
        QStringList rows;
    };
    const QList<Case> cases{
        {DocumentFamily::Member::StockIn, {"00001|46.00|2300.00|3", "00002|7.00|230.00|3"}},
        {DocumentFamily::Member::StockOut, {"00001|5.00|250.00|2"}},
        {DocumentFamily::Member::Transfer, {"00001|18.00|900.00|2"}},
        {DocumentFamily::Member::DirectDelivery, {"00001|5.00|250.00|1"}},
    };
    for (const Case &c : cases) {
        controls::QueryWindow w(DocumentFamily::of(c.member).totalWindow());
        ASSERT_TRUE(w.runQuery());
        EXPECT_EQ(sorted(shownRows(w, totalColumns())), c.rows) << DocumentFamily::of(c.member).totalCaption.toStdString();
    }
}

TEST_F(DocumentFamilyTest, DepartmentsMatchByPrefixAndThePersonByTheKeptKey)
{
    TfrmChuKuMingXiChaXun w;
    EXPECT_EQ(w.filterBar()->choices(F::Department).value(0).caption, QStringLiteral("(全部)"));
    EXPECT_EQ(w.filterBar()->choices(F::Department).value(2).caption, QStringLiteral("..一组"));
    chooseCode(w, F::Department, QStringLiteral("01"));
    w.runQuery();
    EXPECT_EQ(shownRows(w, lineColumns()), QStringList{"2026-11-30|领出|00001|6.00|300.00"});
    chooseCode(w, F::Department, QStringLiteral("02"));
    w.runQuery();
    EXPECT_EQ(shownRows(w, lineColumns()), QStringList{"2026-12-01|退还|00001|-1.00|-50.00"});

    chooseCode(w, F::Department, QStringLiteral("-1"));
    w.filterBar()->setKeyValue(F::Person, QStringLiteral("7"));
    w.runQuery();
    EXPECT_EQ(shownRows(w, {"单据日期", "领用部门", "领用人"}), QStringList{"2026-11-30|一组|张三"});
}

TEST_F(DocumentFamilyTest, TheOutletCodeIsQuotedAndChoosesItsOwnDocuments)
{
    exec(QStringLiteral("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) Values ('1', N'一号吧', 1), ('01', N'零一吧', 1)"));
    exec(QStringLiteral("Insert Into CK_DanJu (DJ_ID, DJ_No, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_FangXiang, DJ_JieZhuanBiaoZhi, DJ_CangKuNo,"
                        " DJ_ChuPinDianNo) Values (31, 'DB0031', '2026-11-02', 3, 1, 0, '01', '01')"));
    exec(QStringLiteral("Insert Into CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_JinE) Values (31, 31, 2, 9, 270)"));
    TfrmDiaoBoMingXiChaXun w;
    EXPECT_EQ(w.filterValues().index(F::Outlet), -1);
    struct Case
    {
        QString outlet;
        QStringList rows;
    };
    const QList<Case> cases{
        {"B1", {"2026-12-01|拨出|00001|20.00|1000.00", "2026-12-02|退拨|00001|-2.00|-100.00"}},
        {"1", {}},
        {"01", {"2026-11-02|拨出|00002|9.00|270.00"}},
    };
    for (const Case &c : cases) {
        chooseCode(w, F::Outlet, c.outlet);
        ASSERT_TRUE(w.runQuery());
        EXPECT_TRUE(w.lastStatement().contains(QStringLiteral("(DJ.DJ_ChuPinDianNo='%1')").arg(c.outlet))) << w.lastStatement().toStdString();
        EXPECT_EQ(sorted(shownRows(w, lineColumns())), c.rows) << c.outlet.toStdString();
    }
}

TEST_F(DocumentFamilyTest, BadInputGivesAMessageNamingTheBoxOrRunsAsTyped)
{
    TfrmRuKuMingXiChaXun w;
    MessageRecorder messages;

    // A type name typed over the kept row names no type: nothing runs.
    w.filterBar()->setKeyValue(F::Type, 1);
    w.filterBar()->lookupBox(F::Type)->setText(QStringLiteral("采购入库x"));
    EXPECT_FALSE(w.runQuery());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("类型")));
    EXPECT_FALSE(w.dataset().isActive());
    w.filterBar()->setText(F::Type, QString());

    // A partly typed date.
    w.filterBar()->beginDateBox(F::Dates)->setText(QStringLiteral("2026-11"));
    EXPECT_FALSE(w.runQuery());
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("日期(始)")));

    // Quotes and wildcards are texts like any other; begin after end gives nothing.
    w.filterBar()->setDates(F::Dates, QDate(2026, 12, 2), QDate(2026, 11, 1));
    w.filterBar()->setText(F::DocumentNote, QStringLiteral("a'%_["));
    w.filterBar()->setText(F::DocumentNo, QStringLiteral("P'1"));
    w.filterBar()->setText(stock::GoodsFilters::Mnemonic, QStringLiteral("_%'"));
    EXPECT_TRUE(w.runQuery());
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(w.dataset().recordCount(), 0);

    // The type box's kept row filters; the supplier's too.
    w.filterBar()->setDates(F::Dates, QDate(), QDate());
    for (const QString &name : {F::DocumentNote, F::DocumentNo, stock::GoodsFilters::Mnemonic})
        w.filterBar()->setText(name, QString());
    w.filterBar()->setKeyValue(F::Type, 2);
    w.filterBar()->setKeyValue(F::Supplier, 1);
    EXPECT_TRUE(w.runQuery());
    EXPECT_EQ(sorted(shownRows(w, lineColumns())), (QStringList{"2026-11-30|退货|00001|-4.00|-200.00", "2026-11-30|退货|00002|-4.00|-100.00"}));
}

TEST_F(DocumentFamilyTest, ResetEmptiesEveryFilterButTheWarehouse)
{
    TfrmChuKuHuiZongChaXun w;
    w.filterBar()->setDates(F::Dates, QDate(2026, 11, 1), QDate(2026, 11, 30));
    chooseCode(w, F::Department, QStringLiteral("01"));
    w.filterBar()->setKeyValue(F::Person, QStringLiteral("7"));
    w.filterBar()->setText(F::DocumentNo, QStringLiteral("O1"));
    w.filterBar()->listBox(F::Handler)->setEditText(QStringLiteral("王五"));
    w.filterBar()->setKeyValue(stock::GoodsFilters::Goods, 1);
    w.button(QStringLiteral("&R.重置"))->click();
    const controls::QueryFilterValues v = w.filterValues();
    EXPECT_FALSE(v.begin(F::Dates).isValid());
    EXPECT_FALSE(v.end(F::Dates).isValid());
    EXPECT_EQ(v.index(F::Department), 0);
    EXPECT_EQ(v.code(F::Warehouse), QStringLiteral("01"));
    for (const QString &name : {F::Person, F::DocumentNo, F::Handler, stock::GoodsFilters::Goods})
        EXPECT_EQ(v.value(name).text, QString()) << name.toStdString();
}

// The drill-down from a totals row opens the family's line window with exactly the carried
// filters; the line window then shows that good's lines.
TEST_F(DocumentFamilyTest, ATotalsRowOpensTheLineWindowWithTheCarriedFilters)
{
    QList<QVariantMap> requests;
    WindowOpener recorder;
    recorder.create = [](QWidget *owner) -> QDialog * {
        auto *dialog = new QDialog(owner);
        QTimer::singleShot(0, dialog, &QDialog::accept);
        return dialog;
    };
    recorder.prepareWithOptions = [&requests](QDialog *, const QString &, const QVariantMap &options) { requests << options; };
    WindowRegistry::registerWindow(QStringLiteral("TfrmChuKuMingXiChaXun"), recorder);

    TfrmChuKuHuiZongChaXun totals;
    totals.trigger(totals.description().doubleClick); // never filled: nothing opens
    EXPECT_TRUE(requests.isEmpty());

    totals.filterBar()->setDates(F::Dates, QDate(2026, 11, 1), QDate(2026, 12, 31));
    chooseCode(totals, F::Department, QStringLiteral("01"));
    totals.filterBar()->listBox(F::Handler)->setEditText(QStringLiteral("王五"));
    ASSERT_TRUE(totals.runQuery());
    ASSERT_EQ(totals.dataset().recordCount(), 1);
    totals.trigger(totals.description().doubleClick);
    WindowRegistry::unregisterWindow(QStringLiteral("TfrmChuKuMingXiChaXun"));
    ASSERT_EQ(requests.size(), 1);
    const QVariantMap carried = requests.first();
    EXPECT_EQ(carried.value(QStringLiteral("begin")).toDate(), QDate(2026, 11, 1));
    EXPECT_EQ(carried.value(QStringLiteral("warehouse")).toString(), QStringLiteral("01"));
    EXPECT_EQ(carried.value(QStringLiteral("department")).toString(), QStringLiteral("01"));
    EXPECT_EQ(carried.value(QStringLiteral("goods")).toInt(), 1);
    EXPECT_FALSE(carried.contains(QStringLiteral("handler"))) << "the handler is not carried";

    TfrmChuKuMingXiChaXun lines;
    DocumentFamily::applyCarriedFilters(lines, carried);
    EXPECT_EQ(lines.filterValues().value(stock::GoodsFilters::Goods).text, QStringLiteral("H1"));
    EXPECT_EQ(shownRows(lines, lineColumns()), QStringList{"2026-11-30|领出|00001|6.00|300.00"});
}

} // namespace
