// The time-slot analysis ("时段分析") on one small night, cell by cell.
#include "controls/BandedResultGrid.h"
#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "core/TSysset.h"
#include "db/Schema.h"
#include "statistics/frmShiDuanFenXi.h"
#include "support/DatabaseFixture.h"
#include "support/MessageRecorder.h"
#include "support/WidgetRows.h"

#include <QAbstractSeries>
#include <QChart>
#include <QValueAxis>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTabWidget>

#include <memory>

namespace {

// Four openings in March 2017 (business date the 15th): A1 checks in at 20:30 in region 1 and
// has whisky 2 x 500 (cost 200 each) at 20:40 without payment; B1 at 23:30 has whisky and a fruit
// plate and pays 300 in cash and 200 by card; B2 at 00:10 has whisky and beer; B3 checks in at
// noon. A reservation of today (current tables) at 21:15, and a 1000 top-up at 20:15.
class TimeSlotAnalysisTest : public DatabaseFixture
{
protected:
    QString connectionString() const override
    {
        return db::Schema::connectionStringFor(databaseFile(), QStringLiteral("简体中文"));
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sysset = std::make_unique<TSysset>();
        ASSERT_TRUE(sysset->acOkSys.open(connectionString()));
        exec(QStringLiteral("Insert Into Ok_SysPara (SP_Name, SP_Value) Values (N'系统日期', '2017-03-15')"));
        exec(QStringLiteral("Insert Into RoomRegion (RR_ID, RR_Name) Values (1, N'一楼'), (2, N'二楼')"));
        exec(QStringLiteral("Insert Into OK_Room (R_No, RR_ID) Values ('A1', 1), ('B1', 2), ('B2', 2), ('B3', 2)"));
        exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FD_WineType, FD_NetPrice, FD_IfPack) Values "
                            "('101', N'洋酒', 1, 200, 0), ('102', N'果盘', 0, 10, 0), ('103', N'啤酒', 3, 5, 0)"));
        bill(QStringLiteral("HA1"), QStringLiteral("A1"), QStringLiteral("2017-03-10 20:30"), QStringLiteral("2017-03-11 00:05"));
        bill(QStringLiteral("HB1"), QStringLiteral("B1"), QStringLiteral("2017-03-10 23:30"), {});
        bill(QStringLiteral("HB2"), QStringLiteral("B2"), QStringLiteral("2017-03-11 00:10"), {});
        bill(QStringLiteral("HB3"), QStringLiteral("B3"), QStringLiteral("2017-03-10 12:00"), {});
        exec(QStringLiteral("Insert Into Master (MT_ID, MT_Date, R_No, MT_State, MT_ReserveDateTime) "
                            "Values ('CR1', '2017-03-15', 'B3', 'R', '2017-03-15 21:15')"));
        line(QStringLiteral("HA1"), 'N', QStringLiteral("101"), 500, 2, QStringLiteral("2017-03-10 20:40"));
        line(QStringLiteral("HB1"), 'N', QStringLiteral("101"), 500, 1, QStringLiteral("2017-03-10 23:35"));
        line(QStringLiteral("HB1"), 'N', QStringLiteral("102"), 50, 1, QStringLiteral("2017-03-10 23:36"));
        line(QStringLiteral("HB1"), 'P', QStringLiteral("01"), 300, 1, QStringLiteral("2017-03-10 23:50"));
        line(QStringLiteral("HB1"), 'P', QStringLiteral("02"), 200, 1, QStringLiteral("2017-03-10 23:51"));
        line(QStringLiteral("HB2"), 'N', QStringLiteral("101"), 500, 1, QStringLiteral("2017-03-11 00:20"));
        line(QStringLiteral("HB2"), 'N', QStringLiteral("103"), 20, 3, QStringLiteral("2017-03-11 00:25"));
        exec(QStringLiteral("Insert Into VIPCardDetail (VCD_ID, VCD_Flag, VCD_SysDate, VCD_DateTime, VCD_CRMoney, VCD_IfWriteOff) Values "
                            "(1, 'C', '2017-03-10', '2017-03-10 20:15', 1000, 0), (2, 'C', '2017-03-10', '2017-03-10 20:16', 70, 1)"));
    }

    void bill(const QString &id, const QString &room, const QString &checkIn, const QString &checkOut)
    {
        exec(QStringLiteral("Insert Into His_Master (MT_ID, MT_Date, R_No, MT_State, MT_CheckInDateTime, MT_CheckOutDateTime) "
                            "Values ('%1', '2017-03-10', '%2', 'O', '%3', %4)")
                 .arg(id, room, checkIn, checkOut.isEmpty() ? QStringLiteral("NULL") : u'\'' + checkOut + u'\''));
    }

    void line(const QString &bill, char flag, const QString &item, double price, double quantity, const QString &time)
    {
        exec(QStringLiteral("Insert Into His_Folio (F_ID, MT_ID, F_Flag, FD_No, F_Price, F_Quantity, F_DisRate, F_InputTime, "
                            "F_IfPackChild, F_FlowerFlag, F_AutoFreed) Values (%1, '%2', '%3', '%4', %5, %6, 1, '%7', 0, 0, 0)")
                 .arg(++m_lines)
                 .arg(bill)
                 .arg(QLatin1Char(flag))
                 .arg(item)
                 .arg(price)
                 .arg(quantity)
                 .arg(time));
    }

    // The cell of a slot's row as the result holds it.
    static QString cell(TfrmShiDuanFenXi &window, const QString &slot, const QString &field)
    {
        db::Dataset &rows = window.dataset();
        for (int r = 0; r < rows.recordCount(); ++r) {
            rows.setCurrentIndex(r);
            if (rows.fieldByName(QStringLiteral("N_时间段_N")).asString() == slot) {
                const db::Field value = rows.fieldByName(field);
                return field.endsWith(QStringLiteral("_N")) ? value.asString() : QString::number(value.asFloat());
            }
        }
        return QStringLiteral("(no row %1)").arg(slot);
    }

    std::unique_ptr<TSysset> sysset;
    int m_lines = 0;
};

TEST_F(TimeSlotAnalysisTest, EachSlotCountsItsOpeningsAmountsKindsOfDrinkAndPaymentsCellByCell)
{
    TfrmShiDuanFenXi window;
    ASSERT_TRUE(window.runQuery());
    QStringList hourSlots;
    for (int r = 0; r < window.dataset().recordCount(); ++r) {
        window.dataset().setCurrentIndex(r);
        hourSlots << window.dataset().fieldByName(QStringLiteral("N_时间段_N")).asString();
    }
    EXPECT_EQ(hourSlots, (QStringList{"20-21", "21-22", "22-23", "23-24", "00-01", "01-02", "02-03", "03-04"}));

    struct Expected
    {
        const char *slot;
        const char *field;
        const char *value;
    };
    const Expected cells[] = {
        {"20-21", "N_开台_Y", "1"},          {"20-21", "N_开台率_N", "25.00%"},  {"20-21", "N_消费额_Y", "1000"},
        {"20-21", "N_洋酒额_Y", "1000"},     {"20-21", "N_洋酒台_Y", "1"},       {"20-21", "N_毛利率_N", "150.00%"},
        {"20-21", "N_混合台_Y", "0"},        {"20-21", "N_会员台数_Y", "0"},     {"20-21", "N_现付台数_Y", "0"},
        {"20-21", "N_会员充值_Y", "1000"},   {"21-22", "N_预订_Y", "1"},         {"21-22", "N_开台_Y", "0"},
        {"21-22", "N_开台率_N", "0.00%"},    {"21-22", "N_毛利率_N", ""},        {"23-24", "N_开台_Y", "1"},
        {"23-24", "N_洋酒台_Y", "1"},        {"23-24", "N_混合台_Y", "0"},       {"23-24", "N_消费额_Y", "550"},
        {"23-24", "N_混合台数_Y", "1"},      {"23-24", "N_混合付台额_Y", "500"}, {"23-24", "N_会员台数_Y", "0"},
        {"23-24", "N_现付台数_Y", "0"},      {"00-01", "N_开台_Y", "1"},         {"00-01", "N_离台_Y", "1"},
        {"00-01", "N_混合台_Y", "1"},        {"00-01", "N_洋酒台_Y", "0"},       {"00-01", "N_啤酒额_Y", "60"},
        {"00-01", "N_开台率_N", "25.00%"},   {"03-04", "N_会员充值_Y", "0"},
    };
    for (const Expected &e : cells)
        EXPECT_EQ(cell(window, QString::fromUtf8(e.slot), QString::fromUtf8(e.field)), QString::fromUtf8(e.value))
            << e.slot << " " << e.field;

    EXPECT_TRUE(window.grid()->bands().isEmpty()) << "a plain grid: no band row, nothing frozen";
}

TEST_F(TimeSlotAnalysisTest, PackagesGiftsAndCostsLeaveOutComponentsAndAutomaticGifts)
{
    exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FD_WineType, FD_NetPrice, FD_IfPack) Values ('104', N'啤酒套餐', 0, 200, 1)"));
    exec(QStringLiteral("Insert Into His_Folio (F_ID, MT_ID, F_Flag, FD_No, F_Price, F_Quantity, F_DisRate, F_InputTime, F_IfPackChild, "
                        "F_FlowerFlag, F_AutoFreed) Values "
                        "(101, 'HB3', 'N', '104', 588, 1, 1, '2017-03-11 02:10', 0, 0, 0), "  // the package
                        "(102, 'HB3', 'N', '103', 0, 6, 1, '2017-03-11 02:10', 1, 0, 0), "    // its beer: no cost, no package
                        "(103, 'HB3', 'F', '101', 500, 1, 1, '2017-03-11 02:20', 0, 0, 0), "  // a manager's gift
                        "(104, 'HB3', 'F', '102', 50, 1, 1, '2017-03-11 02:21', 0, 0, 1), "   // an automatic gift
                        "(105, 'HA1', 'N', '102', 50, 1, 1, '2017-03-11 01:30', 0, 0, 0)"));  // fruit alone
    TfrmShiDuanFenXi window;
    ASSERT_TRUE(window.runQuery());
    const QStringList fields = {"N_消费额_Y", "N_套餐额_Y", "N_套餐台_Y", "N_赠送额_Y", "N_毛利率_N", "N_啤酒额_Y", "N_混合台_Y"};
    QStringList night, fruit;
    for (const QString &field : fields) {
        night << cell(window, QStringLiteral("02-03"), field);
        fruit << cell(window, QStringLiteral("01-02"), field);
    }
    // Cost 200 (package) + 200 + 10 (both gifts' items); whisky given and beer in the package: two kinds.
    EXPECT_EQ(night, (QStringList{"588", "588", "1", "500", "43.41%", "0", "1"}));
    EXPECT_EQ(fruit, (QStringList{"50", "0", "0", "0", "400.00%", "0", "0"})) << "kind 0 alone is no kind of drink";
    EXPECT_EQ(cell(window, QStringLiteral("01-02"), QStringLiteral("N_洋酒台_Y")), QStringLiteral("0"));
}

TEST_F(TimeSlotAnalysisTest, ARegionNarrowsTheBillsButNotTheTopUps)
{
    TfrmShiDuanFenXi window;
    window.filterBar()->setIndex(QStringLiteral("region"), 2); // 二楼
    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(cell(window, QStringLiteral("20-21"), QStringLiteral("N_开台_Y")), QStringLiteral("0"));
    EXPECT_EQ(cell(window, QStringLiteral("20-21"), QStringLiteral("N_会员充值_Y")), QStringLiteral("1000"));
    EXPECT_EQ(cell(window, QStringLiteral("23-24"), QStringLiteral("N_开台率_N")), QStringLiteral("33.30%")) << "1 of 3 openings there";
    EXPECT_TRUE(window.lastStatement().contains(QStringLiteral("(R.RR_ID='2')"))) << "the region's id, quoted";
}

TEST_F(TimeSlotAnalysisTest, ACustomSlotReadsAnEndOfZeroAsMidnightAndRefusesAnEndNotAfterItsBegin)
{
    TfrmShiDuanFenXi window;
    controls::QueryFilterBar *bar = window.filterBar();
    // The hour boxes and their captions, hidden while whole hours are chosen.
    const QList<QWidget *> hourPieces{widget_rows::labelShowing(bar, QStringLiteral("开始时间:")), bar->lowBox(QStringLiteral("hours")),
                                      widget_rows::labelShowing(bar, QStringLiteral("结束时间:")), bar->highBox(QStringLiteral("hours"))};
    ASSERT_FALSE(hourPieces.contains(nullptr));
    for (QWidget *piece : hourPieces)
        EXPECT_TRUE(piece->isHidden());
    bar->setIndex(QStringLiteral("slotKind"), 1);
    for (QWidget *piece : hourPieces)
        EXPECT_FALSE(piece->isHidden());
    bar->lowBox(QStringLiteral("hours"))->setValue(23);
    bar->highBox(QStringLiteral("hours"))->setValue(0);
    ASSERT_TRUE(window.runQuery());
    ASSERT_EQ(window.dataset().recordCount(), 1);
    EXPECT_EQ(cell(window, QStringLiteral("23-24"), QStringLiteral("N_开台_Y")), QStringLiteral("1"));

    bar->lowBox(QStringLiteral("hours"))->setValue(5);
    bar->highBox(QStringLiteral("hours"))->setValue(5);
    MessageRecorder messages;
    EXPECT_FALSE(window.runQuery());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("开始时间:")));
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("结束时间:")));
}

TEST_F(TimeSlotAnalysisTest, ARegionListThatCannotBeReadLeavesItEmptyAndTheDatesWithoutDefaults)
{
    MessageRecorder messages;
    {
        TfrmShiDuanFenXi window;
        EXPECT_EQ(window.filterValues().begin(QStringLiteral("dates")), QDate(2017, 3, 1)) << "defaults when the list is read";
    }
    exec(QStringLiteral("Drop Table RoomRegion"));
    TfrmShiDuanFenXi window;
    EXPECT_TRUE(messages.texts().isEmpty()) << "read quietly";
    EXPECT_TRUE(window.filterValues().begin(QStringLiteral("dates")).isNull());
    EXPECT_TRUE(window.filterValues().end(QStringLiteral("dates")).isNull());
    EXPECT_EQ(window.filterBar()->findChild<QComboBox *>()->count(), 0) << "not even the first entry";
}

TEST_F(TimeSlotAnalysisTest, ABeginAfterTheEndGivesZerosAndNoError)
{
    TfrmShiDuanFenXi window;
    window.filterBar()->setDates(QStringLiteral("dates"), QDate(2017, 3, 12), QDate(2017, 3, 1));
    MessageRecorder messages;
    ASSERT_TRUE(window.runQuery());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(cell(window, QStringLiteral("20-21"), QStringLiteral("N_开台_Y")), QStringLiteral("0"));
    EXPECT_EQ(cell(window, QStringLiteral("20-21"), QStringLiteral("N_开台率_N")), QString()) << "no openings: no rate";
    EXPECT_EQ(cell(window, QStringLiteral("20-21"), QStringLiteral("N_会员充值_Y")), QStringLiteral("0"));
}

TEST_F(TimeSlotAnalysisTest, FourBarChartsOnTabsReadTheGridsRowsAndASecondQueryReplacesTheirSeries)
{
    TfrmShiDuanFenXi window;
    struct ChartTab
    {
        QString name, tab, title;
        QStringList series;
    };
    const QList<ChartTab> tabs = {
        {"chrCiShu", "酒类开台数", "次数统计", {"预订", "开台", "离台", "套餐台", "洋酒台", "红酒台", "啤酒台", "香槟台", "混合台"}},
        {"chrJinE", "酒类消费额", "金额统计", {"消费额", "套餐额", "洋酒额", "红酒额", "啤酒额", "香槟额", "赠送额"}},
        {"chrZFTS", "支付台数", "支付房台统计", {"会员台数", "现付台数", "混合台数"}},
        {"chrZFJE", "支付台额", "支付金额统计", {"会员充值", "会员台额", "现付台额", "混合付台额"}},
    };
    auto *tabBox = qobject_cast<QTabWidget *>(window.section(QStringLiteral("chrCiShu"))->parentWidget()->parentWidget());
    ASSERT_TRUE(tabBox);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(window.runQuery());
        for (int t = 0; t < tabs.size(); ++t) {
            EXPECT_EQ(tabBox->tabText(t), tabs[t].tab);
            controls::QueryChartView *chart = window.section(tabs[t].name)->chart();
            EXPECT_EQ(chart->chart()->title(), tabs[t].title);
            EXPECT_EQ(chart->seriesTitles(), tabs[t].series) << "run " << run;
            EXPECT_EQ(chart->categories().size(), 8);
            EXPECT_EQ(chart->categories().first(), QStringLiteral("20-21"));
            // Nine bars a slot carry no values: they are read against the value axis's numbers.
            const auto *axis = qobject_cast<QValueAxis *>(chart->chart()->axes(Qt::Vertical).value(0));
            ASSERT_TRUE(axis);
            EXPECT_TRUE(axis->labelsVisible()) << tabs[t].title.toStdString();
        }
    }
    controls::QueryChartView *amounts = window.section(QStringLiteral("chrJinE"))->chart();
    EXPECT_EQ(amounts->values(0), (QList<double>{1000, 0, 0, 550, 560, 0, 0, 0})) << "消费额 per slot";
    controls::QueryChartView *paid = window.section(QStringLiteral("chrZFJE"))->chart();
    EXPECT_EQ(paid->values(3), (QList<double>{0, 0, 0, 500, 0, 0, 0, 0})) << "混合付台额 per slot";
}

} // namespace
