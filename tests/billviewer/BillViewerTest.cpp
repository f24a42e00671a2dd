#include "BillViewerFixture.h"
#include "support/RecordingReportEngine.h"

#include "billviewer/BillHeaderPanel.h"
#include "bills/BillLineColors.h"
#include "billviewer/BillLinesPage.h"
#include "billviewer/BillViewerTab.h"
#include "authorisation/frmSelectAddFreeAuthorizeClerk.h"
#include "billviewer/frmViewMasterAndFolio.h"
#include "controls/GridEmptyText.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/FieldValue.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QString kBill = QStringLiteral("B'1"); // a quote in the id: every statement must quote it
const QString kHistoryBill = QStringLiteral("H1");
const QString kHistoryDate = QStringLiteral("2026-12-10");

// Bill B'1 of today, in use, with a line of every kind, and the settled history bill H1 of
// 2026-12-10 with an item and a cash payment.
class BillViewerTest : public BillViewerFixture
{
protected:
    void SetUp() override
    {
        BillViewerFixture::SetUp();
        addHeader(QStringLiteral("Master"), kBill, QStringLiteral("I"), QLatin1String(BusinessDate),
                  {{"MT_RoomMoneyMode", "0"},
                   {"MT_LowLimitMoney", "400"},
                   {"MT_WillPayRoomMoney", "88"},
                   {"MT_FoodMoney", "300"},
                   {"MT_FoodMoneyNotInLowlimit", "50"},
                   {"MT_FreeMoney", "60"},
                   {"MT_AutoFreeMoney", "20"},
                   {"MT_WillPayAfterRound", "270"},
                   {"MT_PayedMoney", "130"},
                   {"MT_GuestName", "N'陈先生'"},
                   {"MT_ManCount", "6"},
                   {"MT_ReserveFlag", "1"},
                   {"MT_ReserveClerkNo", "''"},
                   {"MT_ReserveClerk", "N'张三'"},
                   {"MT_RewardClerkNo", "'007'"},
                   {"MT_RewardClerk", "N'李四'"},
                   {"MT_GongGuanLeaderName", "N'王五'"},
                   {"MT_DisRate", "0.9"},
                   {"MT_DisMoney", "30"},
                   {"MT_CheckInDateTime", "'2026-12-12 20:05:00'"},
                   {"MT_TransInRoomNo", "'V09'"},
                   {"MT_ChangeDateTime", "'2026-12-12 21:30:00'"},
                   {"MT_PriceID", "'PR1'"},
                   {"MT_ZengSongTiShengClerk", "N'孙总'"}});
        const QString folio = QStringLiteral("Folio");
        lines.item = addLine(folio, kBill, "N", "A01", "啤酒", 20, 3);
        addLine(folio, kBill, "N", "A01", "啤酒", 20, -1, {{"F_FreeClerkName", "''"}});
        lines.discounted = addLine(folio, kBill, "N", "B01", "果盘", 50, 2, {{"F_DisRate", "0.9"}});
        addLine(folio, kBill, "N", "C01", "香烟", 15, 1);
        lines.returned = addLine(folio, kBill, "N", "C01", "香烟", 15, -1);
        lines.package = addLine(folio, kBill, "N", "PK1", "欢唱套餐", 200, 1, {{"F_IfPack", "1"}});
        lines.component = addLine(folio, kBill, "N", "A01", "啤酒", 0, 6, {{"F_IfPack", "1"}, {"F_IfPackChild", "1"}});
        lines.openRoomFood = addLine(folio, kBill, "N", "B01", "开房果盘", 0, 1, {{"F_IfPack", "1"}, {"F_OpenRoomFoodFlag", "1"}});
        lines.managerGift = addLine(folio, kBill, "F", "A01", "啤酒", 20, 2, {{"F_FreeClerkName", "N'赵经理'"}});
        lines.autoGift = addLine(folio, kBill, "F", "B01", "小吃", 10, 2, {{"F_AutoFreed", "1"}, {"F_OpenRoomFoodFlag", "1"}});
        addLine(folio, kBill, "F", "A01", "啤酒", 20, 1, {{"F_FreeClerkName", "N'钱经理'"}});
        addLine(folio, kBill, "F", "A01", "啤酒", 20, -1, {{"F_FreeClerkName", "N'钱经理'"}});
        lines.cash = addLine(folio, kBill, "P", "01", "现金", 100, 1);
        addLine(folio, kBill, "P", "03", "银行卡", 50, 1, {{"F_ReturnedQuantity", "1"}});
        addLine(folio, kBill, "P", "03", "银行卡", -50, 1, {{"F_Note", "N'--取消付款'"}});
        lines.onAccount = addLine(folio, kBill, "P", "07", "挂账", 30, 1);

        addHeader(QStringLiteral("His_Master"), kHistoryBill, QStringLiteral("I"), kHistoryDate,
                  {{"MT_RoomMoneyMode", "2"},
                   {"MT_LowLimitMoney", "0"},
                   {"MT_WillPayRoomMoney", "88"},
                   {"MT_FoodMoney", "1000.5"},
                   {"MT_FoodMoneyNotInLowlimit", "0"},
                   {"MT_FreeMoney", "60.49"}});
        addLine(QStringLiteral("His_Folio"), kHistoryBill, "N", "A01", "啤酒", 25, 4);
        addLine(QStringLiteral("His_Folio"), kHistoryBill, "P", "01", "现金", 100, 1);
    }

    std::unique_ptr<TfrmViewMasterAndFolio> show(const QString &billId, bool isHistory)
    {
        auto window = std::make_unique<TfrmViewMasterAndFolio>();
        window->ShowMaster(billId, isHistory);
        return window;
    }

    // The shown lines as "FD_No|name|price|quantity|money|FreeFlag|manager", in the query's order.
    static QStringList summaryRows(const db::Dataset &query)
    {
        QStringList rows;
        auto number = [&](int row, const char *field) {
            return QString::number(db::FieldValue::numberOf(query.valueAt(row, query.fieldIndex(QLatin1String(field)))).value_or(-999));
        };
        auto text = [&](int row, const char *field) { return query.valueAt(row, query.fieldIndex(QLatin1String(field))).toString(); };
        for (int row = 0; row < query.recordCount(); ++row)
            rows << QStringList{text(row, "FD_No"), text(row, "F_FoodName"), number(row, "F_Price"), number(row, "F_Quantity"),
                                number(row, "F_Money"), number(row, "FreeFlag"), text(row, "F_FreeClerkName")}
                        .join(u'|');
        return rows;
    }

    // The detail row of a line id; -1 when it is not shown.
    static int rowOfLine(const db::Dataset &query, int lineId)
    {
        for (int row = 0; row < query.recordCount(); ++row) {
            if (query.valueAt(row, query.fieldIndex(QStringLiteral("F_ID"))).toInt() == lineId)
                return row;
        }
        return -1;
    }

    struct
    {
        int item, discounted, returned, package, component, openRoomFood, managerGift, autoGift, cash, onAccount;
    } lines{};
};

// A tab after "消费查询" that records what the viewer hands it; one that fails raises a database error.
class RecordingTab : public BillViewerTab
{
public:
    explicit RecordingTab(bool fails = false) : m_fails(fails) {}
    QString caption() const override { return QStringLiteral("记录"); }
    void loadBill(const BillViewContext &bill) override
    {
        if (m_fails)
            throw db::DbError(db::DbErrorKind::Database, QStringLiteral("标签页读取失败"));
        loaded.append(bill);
    }
    QList<BillViewContext> loaded;

private:
    bool m_fails;
};

} // namespace

TEST_F(BillViewerTest, HeaderShowsTheBillAndKeepsItsValues)
{
    const auto window = show(kBill, false);
    const BillHeaderPanel *header = window->gbMaster;
    EXPECT_EQ(window->MasterID, kBill);
    EXPECT_FALSE(window->IsHistory);
    EXPECT_EQ(window->BillDate, QLatin1String(BusinessDate));
    EXPECT_EQ(window->RoomMoneyMode, 0);
    EXPECT_EQ(window->RoomNo, QStringLiteral("V01"));
    EXPECT_EQ(window->PriceID, QStringLiteral("PR1"));
    EXPECT_EQ(window->PrintLocate, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(window->DisRate, 0.9);
    EXPECT_EQ(window->ReserveClerkNo, QString());
    EXPECT_EQ(window->ReserveClerkName, QStringLiteral("张三"));

    EXPECT_EQ(header->edtRoomNo->text(), QStringLiteral("V01"));
    EXPECT_EQ(header->edtRoomType->text(), QStringLiteral("小包"));
    EXPECT_EQ(header->edtGuestName->text(), QStringLiteral("陈先生"));
    EXPECT_EQ(header->edtManCount->text(), QStringLiteral("6"));
    EXPECT_TRUE(header->chkReserve->isChecked());
    EXPECT_FALSE(header->chkVip->isChecked());
    EXPECT_EQ(header->edtMasterId->text(), kBill);
    // Names typed without a staff number are marked; one with a number is not.
    EXPECT_EQ(header->edtReserveClerk->text(), QStringLiteral("?张三"));
    EXPECT_EQ(header->edtRewardClerk->text(), QStringLiteral("李四"));
    EXPECT_EQ(header->edtLeader->text(), QStringLiteral("?王五"));
    EXPECT_EQ(header->edtDisRate->text(), QStringLiteral("90%"));
    EXPECT_EQ(header->edtDisMoney->text(), QStringLiteral("30.00"));
    EXPECT_EQ(header->edtCheckIn->text(), QStringLiteral("20:05"));
    EXPECT_EQ(header->edtCheckOut->text(), QString());
    EXPECT_EQ(header->edtRoomMoney->text(), QStringLiteral("400.00")); // mode 0: the minimum, not the room fee
    EXPECT_EQ(header->edtFoodMoney->text(), QStringLiteral("300.00"));
    EXPECT_EQ(header->edtNotInLowLimit->text(), QStringLiteral("50.00"));
    EXPECT_EQ(header->edtFreeMoney->text(), QStringLiteral("60.00"));
    EXPECT_EQ(header->edtAutoFreeMoney->text(), QStringLiteral("20.00"));
    EXPECT_EQ(header->edtWillPay->text(), QStringLiteral("270.00"));
    EXPECT_EQ(header->edtPayed->text(), QStringLiteral("130.00"));
    EXPECT_EQ(header->edtZengSongTiSheng->text(), QStringLiteral("孙总"));
    // 300 - (50 + 400): under the minimum, in red.
    EXPECT_EQ(header->lblOverMinimum->text(), QStringLiteral("未到房费"));
    EXPECT_EQ(header->edtOverMinimum->text(), QStringLiteral("-150"));
    EXPECT_TRUE(header->lblOverMinimum->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(header->edtOverMinimum->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(header->chartTitles(), (QStringList{QStringLiteral("消费300"), QStringLiteral("赠送60")}));
    EXPECT_EQ(window->tsFolio->edtTransInRoom->text(), QStringLiteral("V09"));
    EXPECT_EQ(window->tsFolio->edtChangeTime->text(), QStringLiteral("2026-12-12 21:30"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(BillViewerTest, HistoryBillIsReadFromTheHistoryTablesWithItsOwnRounding)
{
    const auto window = show(kHistoryBill, true);
    const BillHeaderPanel *header = window->gbMaster;
    EXPECT_TRUE(window->IsHistory);
    EXPECT_EQ(window->BillDate, kHistoryDate);
    EXPECT_EQ(window->RoomMoneyMode, 2);
    EXPECT_EQ(header->edtRoomMoney->text(), QStringLiteral("88.00")); // mode 2: the room fee
    // The food money taken whole goes to the even neighbour; the chart's title rounds half up.
    EXPECT_EQ(header->lblOverMinimum->text(), QStringLiteral("超出房费"));
    EXPECT_EQ(header->edtOverMinimum->text(), QStringLiteral("1000"));
    EXPECT_FALSE(header->lblOverMinimum->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(header->chartTitles(), (QStringList{QStringLiteral("消费1001"), QStringLiteral("赠送60")}));
    EXPECT_EQ(summaryRows(*window->tsFolio->qryFolio),
              (QStringList{QStringLiteral("A01|啤酒|25|4|100|0|"), QStringLiteral("01|现金|100|1|100|0|")}));
    EXPECT_EQ(window->tsFolio->chartLabels(), QStringList{QStringLiteral("酒水")});
    EXPECT_EQ(window->tsFolio->chartValues(), QList<double>{100});
    window->tsFolio->rbDetail->setChecked(true);
    EXPECT_EQ(summaryRows(*window->tsFolio->qryFolio),
              (QStringList{QStringLiteral("A01|啤酒|25|4|100|0|"), QStringLiteral("01|现金|100|1|100|0|")}));

    // The same id is no bill of the current day, and a current bill is none of the history.
    const auto current = show(kHistoryBill, false);
    EXPECT_EQ(current->gbMaster->edtRoomNo->text(), QString());
    const auto wrongPair = show(kBill, true);
    EXPECT_EQ(wrongPair->gbMaster->edtRoomNo->text(), QString());
}

TEST_F(BillViewerTest, ANewWindowOffersNoActionBeforeABillIsLoaded)
{
    TfrmViewMasterAndFolio window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("消费查看"));
    EXPECT_FALSE(window.btnPrint->isEnabled());
    EXPECT_FALSE(window.btnFree->isEnabled());
    EXPECT_FALSE(window.btnModifyPayWay->isEnabled());
    EXPECT_TRUE(window.btnZengSongTiSheng->isHidden());
    EXPECT_TRUE(window.rbChinese->isChecked());
    EXPECT_TRUE(window.rbSummaryBill->isChecked());
    EXPECT_TRUE(window.tsFolio->rbSummary->isChecked());
}

TEST_F(BillViewerTest, WholeAmountsAreTakenHalfToEven)
{
    struct Case
    {
        double food, outside, minimum;
        qint64 expected;
    };
    const Case cases[] = {{300, 50, 400, -150}, {300.5, 0, 0, 300}, {301.5, 0, 0, 302}, {100, 0.5, 0.5, 100},
                          {100, 1.5, 2.5, 96},  {-0.5, 0, 0, 0},    {0, 0, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(BillHeaderPanel::overMinimum(c.food, c.outside, c.minimum), c.expected) << c.food << " " << c.outside << " " << c.minimum;
}

TEST_F(BillViewerTest, NullAmountsAndDatesShowAsZeroAndEmpty)
{
    addHeader(QStringLiteral("Master"), QStringLiteral("N1"), QStringLiteral("S"), QLatin1String(BusinessDate));
    const auto window = show(QStringLiteral("N1"), false);
    const BillHeaderPanel *header = window->gbMaster;
    EXPECT_EQ(header->edtFoodMoney->text(), QStringLiteral("0.00"));
    EXPECT_EQ(header->edtRoomMoney->text(), QStringLiteral("0.00"));
    EXPECT_EQ(header->edtPayed->text(), QStringLiteral("0.00"));
    EXPECT_EQ(header->edtManCount->text(), QStringLiteral("0"));
    EXPECT_EQ(header->edtDisRate->text(), QStringLiteral("0%"));
    EXPECT_EQ(header->edtOverMinimum->text(), QStringLiteral("0"));
    EXPECT_EQ(header->lblOverMinimum->text(), QStringLiteral("超出房费"));
    EXPECT_EQ(header->edtCheckIn->text(), QString());
    EXPECT_EQ(header->edtReserveClerk->text(), QString()); // no name: nothing to mark
    EXPECT_EQ(window->tsFolio->edtChangeTime->text(), QString());
    EXPECT_EQ(header->chartTitles(), (QStringList{QStringLiteral("消费0"), QStringLiteral("赠送0")}));
    EXPECT_EQ(window->tsFolio->qryFolio->recordCount(), 0);
    EXPECT_TRUE(window->tsFolio->emptyText->isShown());
    EXPECT_EQ(window->tsFolio->emptyText->text(), QStringLiteral("无消费明细"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(BillViewerTest, ABillInNeitherTableLeavesHeaderAndLinesEmpty)
{
    const auto window = show(kBill, false);
    ASSERT_FALSE(window->tsFolio->emptyText->isShown());
    ASSERT_TRUE(window->btnPrint->isEnabled());
    window->ShowMaster(QStringLiteral("NONE"), false);
    EXPECT_EQ(window->MasterID, QStringLiteral("NONE"));
    EXPECT_EQ(window->BillDate, QString());
    EXPECT_EQ(window->RoomNo, QString());
    EXPECT_EQ(window->gbMaster->edtRoomNo->text(), QString());
    EXPECT_EQ(window->gbMaster->edtFoodMoney->text(), QString());
    EXPECT_EQ(window->gbMaster->edtOverMinimum->text(), QString());
    EXPECT_FALSE(window->gbMaster->chkReserve->isChecked());
    EXPECT_TRUE(window->gbMaster->chartTitles().isEmpty());
    EXPECT_TRUE(window->gbMaster->chtConsumeFree->chart()->axes().isEmpty());
    EXPECT_EQ(window->tsFolio->edtTransInRoom->text(), QString());
    EXPECT_EQ(window->tsFolio->qryFolio->recordCount(), 0);
    EXPECT_TRUE(window->tsFolio->emptyText->isShown());
    EXPECT_TRUE(window->tsFolio->chartLabels().isEmpty());
    EXPECT_FALSE(window->btnPrint->isEnabled()); // nothing to reprint, no print number for it
    EXPECT_FALSE(window->btnFree->isEnabled());
    EXPECT_FALSE(window->btnModifyPayWay->isEnabled());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(BillViewerTest, SummaryGroupsItemsGiftsAndPaymentsAndDropsWhatCancelsOut)
{
    const auto window = show(kBill, false);
    ASSERT_FALSE(window->tsFolio->isDetailView());
    QStringList rows = summaryRows(*window->tsFolio->qryFolio);
    rows.sort();
    // Items: the returned beer is off the beer, the cigarettes are gone, the package
    // component is left out; NULL and empty managers are one group. Gifts: 钱经理's gift and its
    // return are gone. Payments: the reversed card payment is gone.
    QStringList expected = {QStringLiteral("A01|啤酒|20|2|40|0|"),      QStringLiteral("B01|果盘|50|2|90|0|"),
                            QStringLiteral("PK1|欢唱套餐|200|1|200|0|"), QStringLiteral("B01|开房果盘|0|1|0|0|"),
                            QStringLiteral("A01|啤酒|20|2|40|1|赵经理"), QStringLiteral("B01|小吃|10|2|20|1|"),
                            QStringLiteral("01|现金|100|1|100|0|"),      QStringLiteral("07|挂账|30|1|30|0|")};
    expected.sort();
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(window->tsFolio->rowColor(0), QColor()); // the summary keeps the grid's colours
    EXPECT_EQ(window->tsFolio->chartLabels(), (QStringList{QStringLiteral("酒水"), QStringLiteral("食品")}));
    // Item money before discount: beer 60 - 20, cigarettes 15 - 15; fruit 100, package 200.
    EXPECT_EQ(window->tsFolio->chartValues(), (QList<double>{40, 300}));
}

TEST_F(BillViewerTest, DetailShowsEveryLineIndentedAndColouredByTheLastRuleThatApplies)
{
    const auto window = show(kBill, false);
    window->tsFolio->rbDetail->setChecked(true);
    const db::Dataset &query = *window->tsFolio->qryFolio;
    ASSERT_EQ(query.recordCount(), 16);
    struct Case
    {
        int lineId;
        QString name;
        QColor color;
        bool free, returned;
    };
    using namespace BillLineColors;
    const Case cases[] = {
        {lines.item, QStringLiteral("啤酒"), QColor(), false, false},
        {lines.returned, QStringLiteral("香烟"), QColor(), false, true},
        {lines.package, QStringLiteral("欢唱套餐"), ColorFromBgr(Package), false, false},
        {lines.component, QStringLiteral("  啤酒"), ColorFromBgr(PackageChild), false, false},
        {lines.openRoomFood, QStringLiteral("开房果盘"), ColorFromBgr(OpenRoomFood), false, false}, // over the package colour
        {lines.managerGift, QStringLiteral("啤酒"), ColorFromBgr(ManagerGift), true, false},
        {lines.autoGift, QStringLiteral("  小吃"), ColorFromBgr(AutoGift), false, false}, // over set food
        {lines.cash, QStringLiteral("现金"), QColor(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const int row = rowOfLine(query, c.lineId);
        ASSERT_GE(row, 0);
        EXPECT_EQ(query.valueAt(row, query.fieldIndex(QStringLiteral("F_FoodName"))).toString(), c.name);
        EXPECT_EQ(window->tsFolio->rowColor(row), c.color);
        EXPECT_EQ(query.valueAt(row, query.fieldIndex(QStringLiteral("FreeFlag"))).toInt(), c.free ? 1 : 0);
        EXPECT_EQ(query.valueAt(row, query.fieldIndex(QStringLiteral("ReturnFlag"))).toInt(), c.returned ? 1 : 0);
    }
    const int discounted = rowOfLine(query, lines.discounted);
    EXPECT_DOUBLE_EQ(db::FieldValue::numberOf(query.valueAt(discounted, query.fieldIndex(QStringLiteral("F_Money")))).value_or(0), 90);
    // Windows colour values are blue-green-red: 12439805 is 0xBDD0FD.
    EXPECT_EQ(ColorFromBgr(Package), QColor(0xFD, 0xD0, 0xBD));
    QStringList legend;
    for (const LegendEntry &entry : BillLineColors::legend())
        legend << entry.caption + QLatin1Char(':') + QString::number(entry.bgr);
    EXPECT_EQ(legend, (QStringList{QStringLiteral("套餐:12439805"), QStringLiteral("套餐子项:13490940"), QStringLiteral("开房定食:16765817"),
                                   QStringLiteral("经理赠送:10944392"), QStringLiteral("自动赠送:14614451")}));

    window->tsFolio->rbSummary->setChecked(true);
    EXPECT_EQ(window->tsFolio->qryFolio->recordCount(), 8);
}

TEST_F(BillViewerTest, LinesReportTheCurrentLineOnceAfterEachOpen)
{
    const auto window = show(kBill, false);
    QSignalSpy scrolled(window->tsFolio, &BillLinesPage::lineScrolled);
    ASSERT_TRUE(window->tsFolio->loadLines());
    EXPECT_EQ(scrolled.count(), 1);
    window->tsFolio->qryFolio->next();
    EXPECT_EQ(scrolled.count(), 2);
}

TEST_F(BillViewerTest, ButtonsFollowTheBillTheViewAndTheCurrentLine)
{
    struct Case
    {
        const char *state;
        bool history;
        bool detail;
        const char *flag;
        const char *foodNo;
        bool right88;
        bool giftEnabled;
        bool payWayEnabled;
    };
    const Case cases[] = {
        {"I", false, true, "P", "01", true, true, false},   // a bill of today: no pay-way change
        {"S", false, true, "P", "01", true, false, false},  // settling: no gifts
        {"I", true, true, "P", "01", true, false, true},    // history: never gifts; a payment may change
        {"O", true, false, "P", "01", true, false, false},  // the summary view
        {"O", true, true, "N", "A01", true, false, false},  // an item line
        {"O", true, true, "P", "07", true, false, false},   // on account
        {"O", true, true, "P", "01", false, false, false},  // without right 88
        {"O", true, true, "P", "03", true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << c.history << c.detail << c.flag << c.foodNo << c.right88);
        const QString id = QStringLiteral("X%1").arg(&c - cases);
        const QString master = c.history ? QStringLiteral("His_Master") : QStringLiteral("Master");
        const QString folio = c.history ? QStringLiteral("His_Folio") : QStringLiteral("Folio");
        addHeader(master, id, QLatin1String(c.state), c.history ? kHistoryDate : QLatin1String(BusinessDate));
        addLine(folio, id, "N", "A01", "啤酒", 20, 1);
        addLine(folio, id, "P", QLatin1String(c.foodNo) == QLatin1String("A01") ? "01" : c.foodNo, "付款", 20, 1);
        sysset->Rights[88] = c.right88;

        const auto window = show(id, c.history);
        window->tsFolio->rbDetail->setChecked(c.detail);
        db::Dataset &query = *window->tsFolio->qryFolio;
        // Moved to the line through the grid's dataset, as a scroll does.
        ASSERT_TRUE(query.locate(QStringLiteral("FD_No"), QLatin1String(c.foodNo)));
        EXPECT_EQ(window->btnFree->isEnabled(), c.giftEnabled);
        EXPECT_EQ(window->btnModifyPayWay->isEnabled(), c.payWayEnabled);
        // Scrolling away from a payment disables the change again.
        query.locate(QStringLiteral("FD_No"), QStringLiteral("A01"));
        EXPECT_FALSE(window->btnModifyPayWay->isEnabled());
    }
}

TEST_F(BillViewerTest, GiftLimitRaiseRecordsTheManagerOnlyOnOk)
{
    addLimitManager(QStringLiteral("M01"), QStringLiteral("O'Neil王"), QStringLiteral("123456"));
    sysset->AuthorizeMode = 0;
    struct Case
    {
        const char *name;
        QString password; // typed before OK; empty: no OK pressed
        bool pressEsc;
        bool raised;
    };
    const Case cases[] = {
        {"escape", QString(), true, false},
        {"wrong password, then escape", QStringLiteral("999"), true, false},
        {"dialog closed", QString(), false, false},
        {"ok", QStringLiteral("123456"), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("Update Master Set MT_ZengSongTiShengFlag=0,MT_ZengSongTiShengClerk=N'孙总'"));
        const auto window = show(kBill, false);
        bool editable = false;
        ModalRunnerScope runner([&](QDialog *dialog) {
            auto *authorize = qobject_cast<TfrmSelectAddFreeAuthorizeClerk *>(dialog);
            if (!authorize)
                return -1;
            editable = !authorize->edtPassWord->isReadOnly();
            if (!c.password.isEmpty()) {
                authorize->edtPassWord->setText(c.password);
                authorize->btnOkClick();
            }
            if (c.pressEsc)
                authorize->reject();
            else if (c.password.isEmpty())
                authorize->close();
            return authorize->result();
        });
        window->btnZengSongTiShengClick();
        EXPECT_TRUE(editable); // password mode: the box takes the password
        const QStringList stored = rowOf(QStringLiteral("Select MT_ZengSongTiShengFlag, IsNull(MT_ZengSongTiShengClerk, 'NULL') "
                                                        "From Master Where MT_ID=N'B''1'"));
        if (c.raised) {
            EXPECT_EQ(stored, (QStringList{QStringLiteral("1"), QStringLiteral("O'Neil王")}));
            EXPECT_EQ(window->gbMaster->edtZengSongTiSheng->text(), QStringLiteral("O'Neil王")); // reloaded
        } else {
            EXPECT_EQ(stored, (QStringList{QStringLiteral("0"), QStringLiteral("孙总")}));
            EXPECT_EQ(window->gbMaster->edtZengSongTiSheng->text(), QStringLiteral("孙总"));
        }
    }
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("输入密码无效或无权限!")});
}

TEST_F(BillViewerTest, ManagerGiftAndPayWayChangeOpenTheirWindows)
{
    const auto window = show(kBill, false);
    QStringList shown;
    {
        ModalRunnerScope runner([&shown](QDialog *dialog) {
            shown << dialog->windowTitle();
            return int(mrCancel);
        });
        window->btnFreeClick();
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("赠送经理授权")});

    // Locked by another station after the viewer opened: refused when pressed.
    messages->messages.clear();
    exec(QStringLiteral("Update Master Set MT_LockFlag=1"));
    window->btnFreeClick();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("房台状态不是消费中,不能赠送!")});
}

TEST_F(BillViewerTest, ReprintPrintsTheWholeBillWithTheChosenOptionsWithoutPreview)
{
    RecordingEngine *engine = installRecordingEngine(*sysset, m_dir.path());
    sysset->AppPath = m_dir.path() + QLatin1Char('/');
    for (const char *number : {"02001", "02006", "02101"}) {
        const QByteArray layout = QStringLiteral(R"(<?ReportMachine version="1"?>
<report name="Bill">
  <page width="76" height="100" left="2" top="2" right="2" bottom="2"/>
  <reportTitle height="8"><text left="0" top="0" width="70" height="8">%1|[rmReportName]|[rmMasterID]|[rmIfWhole]|[rmIfHis]|[rmSettleID]|[rmBillOrderNo]</text></reportTitle>
</report>
)").arg(QLatin1String(number)).toUtf8();
        connection.executeNative(QStringLiteral("insert into Sys_ReportDesign (RD_No, RD_Name, RD_DesignData) values ('%1', 'x', X'%2')")
                                     .arg(QLatin1String(number), QString::fromLatin1(layout.toHex())));
    }
    struct Case
    {
        QString billId;
        bool history;
        bool english;
        bool detailed;
        QString expected;
    };
    const Case cases[] = {
        {kBill, false, false, false, QStringLiteral("02001|收款账单|B'1|1|0||")},
        {kBill, false, true, true, QStringLiteral("02006|Cash Bill|B'1|1|0||")},
        {kHistoryBill, true, false, false, QStringLiteral("02101|收款账单|H1|1|1||")}, // room-fee mode 2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        engine->outputs.clear();
        const auto window = show(c.billId, c.history);
        window->rbEnglish->setChecked(c.english);
        window->rbDetailBill->setChecked(c.detailed);
        window->btnPrintClick();
        ASSERT_EQ(engine->outputs.size(), 1);
        EXPECT_FALSE(engine->outputs[0].preview);
        EXPECT_EQ(engine->outputs[0].texts.value(0), c.expected);
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(BillViewerTest, EveryTabLoadsTheBillAlsoWhenItWasNotFound)
{
    exec(QStringLiteral("Update His_Master Set MT_ClientMasterID=77"));
    TfrmViewMasterAndFolio window;
    auto *failing = new RecordingTab(true);
    auto *tab = new RecordingTab;
    window.detailTabs = {failing, tab};

    window.ShowMaster(kHistoryBill, true);
    window.ShowMaster(kBill, false);
    window.ShowMaster(QStringLiteral("NONE"), true);
    ASSERT_EQ(tab->loaded.size(), 3);
    const BillViewContext &history = tab->loaded[0];
    EXPECT_EQ(history.masterId, kHistoryBill);
    EXPECT_TRUE(history.isHistory);
    EXPECT_TRUE(history.found);
    EXPECT_EQ(history.billDate, kHistoryDate);
    EXPECT_EQ(history.clientMasterId.toInt(), 77);
    const BillViewContext &current = tab->loaded[1];
    EXPECT_TRUE(current.found);
    EXPECT_FALSE(current.isHistory);
    EXPECT_TRUE(current.clientMasterId.isNull());
    // Not found: the tabs still hear of the bill (its withdrawals are read all the same).
    const BillViewContext &missing = tab->loaded[2];
    EXPECT_EQ(missing.masterId, QStringLiteral("NONE"));
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.billDate, QString());
    // A tab that fails says so and keeps no other tab from loading.
    EXPECT_EQ(messages->texts(), QStringList(3, QStringLiteral("标签页读取失败")));
    delete failing;
    delete tab;
}
