#include "StockWindowHelpers.h"

#include "controls/BandedResultGrid.h"
#include "stock/BalanceWindows.h"
#include "support/MessageRecorder.h"
#include "support/StockFixture.h"

#include <QCheckBox>

namespace {

using namespace stockTest;

class BalanceWindowsTest : public StockFixture
{
protected:
    // "分仓查询" up to `end` at the place of the location box's code ("1:01", "3:B1", "0:", "2:").
    QStringList balance(const QString &place, const QString &end, bool showZero = false)
    {
        TfrmFenCangChaXun w;
        w.filterBar()->setDates(QStringLiteral("endDate"), QDate::fromString(end, Qt::ISODate), QDate::fromString(end, Qt::ISODate));
        chooseCode(w, QStringLiteral("place"), place);
        w.filterBar()->checkBox(QStringLiteral("showZero"))->setChecked(showZero);
        w.runQuery();
        return shownRows(w, {QStringLiteral("货品编号"), QStringLiteral("数量"), QStringLiteral("金额"), QStringLiteral("单价")});
    }
};

TEST_F(BalanceWindowsTest, TheBalanceOfEachKindOfPlaceAddsCarryForwardDocumentsAndConfiscations)
{
    struct Case
    {
        const char *what;
        QString place;
        QString end;
        QString closeDate;
        QStringList rows;
    };
    const QString h1A = QStringLiteral("00001|111.00|5550.00|50.0000");
    const QString h1B = QStringLiteral("00001|28.00|1400.00|50.0000");
    const QList<Case> cases{
        {"warehouse A to 12-02", "1:01", "2026-12-02", "2026-10-31", {h1A}},
        {"all warehouses to 12-02", "0:", "2026-12-02", "2026-10-31", {h1A}},
        {"outlet B to 12-02: transfers in, confiscations of the linked drink", "3:B1", "2026-12-02", "2026-10-31", {h1B}},
        {"all outlets to 12-02", "2:", "2026-12-02", "2026-10-31", {h1B}},
        {"A to 11-28", "1:01", "2026-11-28", "2026-10-31", {"00001|140.00|7000.00|50.0000", "00002|4.00|120.00|30.0000"}},
        {"B to 11-28", "3:B1", "2026-11-28", "2026-10-31", {"00001|17.00|850.00|50.0000"}},
        {"A without a close date: the documents alone", "1:01", "2026-12-02", "", {"00001|11.00|550.00|50.0000"}},
        {"an end date before the close still adds the carried balance", "1:01", "2026-10-01", "2026-10-31",
         {"00001|100.00|5000.00|50.0000"}},
    };
    for (const Case &c : cases) {
        setCloseDate(c.closeDate);
        EXPECT_EQ(balance(c.place, c.end), c.rows) << c.what;
    }
}

TEST_F(BalanceWindowsTest, AZeroQuantityIsHiddenUnlessAskedForAndThenPricedAtZero)
{
    // H2 at A: 4 in at 120, 4 returned at 100: quantity 0, amount 20.
    EXPECT_EQ(balance(QStringLiteral("1:01"), QStringLiteral("2026-12-02")), QStringList{"00001|111.00|5550.00|50.0000"});
    EXPECT_EQ(balance(QStringLiteral("1:01"), QStringLiteral("2026-12-02"), true),
              (QStringList{"00001|111.00|5550.00|50.0000", "00002|0.00|20.00|0.0000"}));
}

TEST_F(BalanceWindowsTest, NoPlaceOrAPartlyTypedDateGivesAMessageAndNoQuery)
{
    TfrmFenCangChaXun w;
    MessageRecorder messages;
    w.runQuery();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请选择查询的仓库!")});
    EXPECT_FALSE(w.dataset().isActive());

    chooseCode(w, QStringLiteral("place"), QStringLiteral("1:01"));
    w.filterBar()->beginDateBox(QStringLiteral("endDate"))->setText(QStringLiteral("2026-1"));
    w.runQuery();
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts().last().contains(QStringLiteral("截止日期"))) << messages.texts().last().toStdString();
    EXPECT_FALSE(w.dataset().isActive());
}

TEST_F(BalanceWindowsTest, TheLocationBoxListsAllWarehousesEachWarehouseAllOutletsEachOutlet)
{
    exec(QStringLiteral("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) Values ('K1', N'厨房', 0)"));
    TfrmFenCangChaXun w;
    QStringList items;
    for (const controls::FilterChoice &c : w.filterBar()->choices(QStringLiteral("place")))
        items << c.caption + u'=' + c.code;
    EXPECT_EQ(items, (QStringList{"(全部总仓)=0:", "A仓=1:01", "(全部出品点)=2:", "B吧=3:B1"}));
    EXPECT_EQ(w.filterValues().index(QStringLiteral("place")), -1);
}

TEST_F(BalanceWindowsTest, TheOverviewShowsEachPlaceUnderItsOwnCaptionAndTheDocumentsTotal)
{
    TfrmKuCunYiLanChaXun w;
    w.runQuery();
    EXPECT_EQ(shownRows(w, {"货号", "A仓|数量", "A仓|金额", "B吧|数量", "B吧|金额", "全部|数量", "全部|金额"}),
              (QStringList{"00001|111.00|5550.00|28.00|1400.00|25.00|1250.00", "00002|0.00|20.00|0.00|0.00|0.00|20.00"}));
    EXPECT_EQ(w.grid()->frozenColumns(), 3);
}

TEST_F(BalanceWindowsTest, APlaceAddedAfterOpeningShiftsNoFigureUnderAnotherCaption)
{
    TfrmKuCunYiLanChaXun w;
    exec(QStringLiteral("Insert Into CK_CangKu (CK_No, CK_Name) Values ('00', N'新仓')"));
    exec(QStringLiteral("Insert Into CK_KuCunJieZhuan (HP_No, CK_No, KCJZ_ChangKuLeiBie, KCJZ_JieZhuanRiQi, KCJZ_KuCunShuLiang, KCJZ_JinE)"
                        " Values (1, '00', 0, '2026-10-31', 9, 450)"));
    w.runQuery();
    EXPECT_EQ(columnOf(w, QStringLiteral("新仓|数量")), -1);
    EXPECT_EQ(shownRows(w, {"货号", "A仓|数量", "B吧|数量"}).value(0), QStringLiteral("00001|111.00|28.00"));
}

TEST_F(BalanceWindowsTest, FortyPlacesRunAsOneStatementAndWithoutPlacesTheTotalStays)
{
    QStringList warehouses;
    QStringList outlets;
    for (int i = 2; i <= 20; ++i) {
        warehouses << QStringLiteral("('%1', N'仓%1')").arg(i, 2, 10, QLatin1Char('0'));
        outlets << QStringLiteral("('C%1', N'吧%1', 1)").arg(i, 2, 10, QLatin1Char('0'));
    }
    outlets << QStringLiteral("('C21', N'吧21', 1)");
    exec(QStringLiteral("Insert Into CK_CangKu (CK_No, CK_Name) Values ") + warehouses.join(u','));
    exec(QStringLiteral("Insert Into PrintFoodSet (PFS_No, PFS_Name, PFS_WithStore) Values ") + outlets.join(u','));
    exec(QStringLiteral("Insert Into CK_DanJu (DJ_ID, DJ_DanJuRiQi, DJ_DanJuLeiBie, DJ_FangXiang, DJ_JieZhuanBiaoZhi, DJ_CangKuNo, DJ_ChuPinDianNo)"
                        " Values (20, '2026-11-01', 3, 1, 0, '07', 'C15')"));
    exec(QStringLiteral("Insert Into CK_DanJuMingXi (DJMX_ID, DJ_ID, HP_No, DJMX_ShuLiang, DJMX_JinE) Values (20, 20, 2, 3, 90)"));
    TfrmKuCunYiLanChaXun w;
    EXPECT_EQ(w.grid()->columnCount(), 5 + 2 * 41 + 2);
    MessageRecorder messages;
    EXPECT_TRUE(w.runQuery());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(shownRows(w, {"货号", "仓07|数量", "吧15|数量", "仓08|数量", "全部|数量"}).value(1), QStringLiteral("00002|-3.00|3.00|0.00|0.00"));

    exec(QStringLiteral("Delete From CK_CangKu"));
    exec(QStringLiteral("Delete From PrintFoodSet"));
    TfrmKuCunYiLanChaXun empty;
    EXPECT_TRUE(empty.runQuery());
    EXPECT_EQ(shownRows(empty, {"货号", "全部|数量", "全部|金额"}).value(0), QStringLiteral("00001|25.00|1250.00"));
}

} // namespace
