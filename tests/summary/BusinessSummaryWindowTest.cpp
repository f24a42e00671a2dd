// The business summary window: its filter bar, the banded view of a query, and the row actions
// with their rights, each opening its window for the row's bill and bringing the query back.
#include "BusinessSummaryFixture.h"

#include "pickers/PickerWindows.h"
#include "personnel/PersonnelWindows.h"
#include "authorisation/AuthorisationWindows.h"
#include "membercards/MemberCardWindows.h"
#include "payment/PaymentWindows.h"
#include "billviewer/BillViewerWindows.h"
#include "summary/SummaryWindows.h"
#include "summary/frmModifyReserveClerk.h"
#include "summary/frmTaxTicketList.h"
#include "billviewer/frmViewMasterAndFolio.h"
#include "summary/frmYingYeHuiZong.h"
#include "summary/frmYingYeHuiZongYeJiChongSuanHint.h"
#include "controls/BandedResultGrid.h"
#include "controls/DBBtnEdit.h"
#include "controls/GridEmptyText.h"
#include "controls/MaskDate.h"
#include "controls/QueryFilterBar.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <memory>

namespace {

class BusinessSummaryWindowTest : public BusinessSummaryFixture
{
protected:
    void SetUp() override
    {
        BusinessSummaryFixture::SetUp();
        RegisterPickerWindows();
        RegisterPersonnelWindows();
        RegisterAuthorisationWindows();
        RegisterMemberCardWindows();
        RegisterPaymentWindows();
        RegisterBillViewerWindows();
        RegisterSummaryWindows();
        for (const char *bill : {"H1:A08", "H2:800"}) {
            const QStringList parts = QString::fromUtf8(bill).split(u':');
            addBill(parts[0], parts[1], QStringLiteral("2026-12-10"), QStringLiteral("O"), QStringLiteral("2026-12-10 20:00:00"),
                    QStringLiteral("2026-12-10 22:05:00"),
                    {{QStringLiteral("MT_ReserveFlag"), QStringLiteral("1")},
                     {QStringLiteral("MT_ReserveClerkNo"), QStringLiteral("'S1'")},
                     {QStringLiteral("MT_ReserveClerks"), QStringLiteral("N'张三'")}});
            addLine(parts[0], QStringLiteral("N"), QStringLiteral("000001"), QStringLiteral("啤酒"), 48, 2);
        }
        window = std::make_unique<TfrmYingYeHuiZong>();
    }

    void queryTheTenth()
    {
        window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 10), QDate(2026, 12, 10));
        ASSERT_TRUE(window->runQuery());
    }

    int widthOf(const QString &caption) const
    {
        for (const controls::GridColumn &column : window->grid()->columns()) {
            if (column.caption == caption)
                return column.width;
        }
        return -1;
    }

    QString currentBill() const { return window->currentValue(QStringLiteral("基本信息_单号_N")).toString(); }

    std::unique_ptr<TfrmYingYeHuiZong> window;
};

TEST_F(BusinessSummaryWindowTest, StartsEmptyAndBuildsTheBandedViewOfTheRange)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("营业汇总查询"));
    EXPECT_EQ(window->filterValues().begin(QStringLiteral("dates")), QDate(2026, 12, 11));
    EXPECT_EQ(window->filterValues().end(QStringLiteral("dates")), QDate(2026, 12, 11));
    ASSERT_NE(window->emptyText(), nullptr);
    EXPECT_EQ(window->emptyText()->text(), QStringLiteral("无消费记录"));
    EXPECT_TRUE(window->emptyText()->isShown());

    queryTheTenth();
    EXPECT_FALSE(window->emptyText()->isShown());
    EXPECT_EQ(window->dataset().recordCount(), 2);
    EXPECT_TRUE(window->hint()->text().startsWith(QStringLiteral("耗时："))) << window->hint()->text().toStdString();
    const controls::BandedLayout &layout = window->grid()->layout();
    ASSERT_FALSE(layout.bands.isEmpty());
    EXPECT_EQ(layout.bands.first().caption, QStringLiteral("基本信息"));
    EXPECT_TRUE(layout.bands.first().fixed);
    const struct
    {
        const char *caption;
        int width;
    } widths[] = {{"单号", 70}, {"订房人", 100}, {"时长", 70}, {"日期", 65}, {"开台", 55}, {"离台", 55}, {"房费", 50}, {"酒水", 50}};
    for (const auto &w : widths)
        EXPECT_EQ(widthOf(QString::fromUtf8(w.caption)), w.width) << w.caption;
}

TEST_F(BusinessSummaryWindowTest, AnEmptyTimeBoxIsReportedAndNothingIsQueried)
{
    window->filterBar()->setTimes(QStringLiteral("checkIn"), QString(), QStringLiteral("23:59:59"));
    EXPECT_FALSE(window->runQuery());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("开台时间始:“”不是有效的时间!")});
    EXPECT_FALSE(window->dataset().isActive());
}

TEST_F(BusinessSummaryWindowTest, TheBillOpensWithRight62InTheTablesOfTheRowsDate)
{
    QStringList opened;
    ModalRunnerScope runner([&](QDialog *dialog) {
        if (auto *viewer = qobject_cast<TfrmViewMasterAndFolio *>(dialog))
            opened << viewer->MasterID + (viewer->IsHistory ? QStringLiteral(" history") : QStringLiteral(" current"));
        return int(QDialog::Rejected);
    });
    queryTheTenth();
    window->dataset().setCurrentIndex(1); // H1 in A08, after H2 in 800
    sysset->Rights[62] = false;
    window->button(QStringLiteral("&F.帐务明细"))->click();
    window->grid()->rowDoubleClicked(1);
    EXPECT_TRUE(opened.isEmpty());

    sysset->Rights[62] = true;
    window->button(QStringLiteral("&F.帐务明细"))->click();
    window->dataset().setCurrentIndex(0);
    window->grid()->rowDoubleClicked(0);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("H1 history"), QStringLiteral("H2 history")}));
}

TEST_F(BusinessSummaryWindowTest, AChangedSalesmanIsShownAtTheSameRow)
{
    int shown = 0;
    ModalRunnerScope runner([&](QDialog *dialog) {
        if (!qobject_cast<TfrmModifyReserveClerk *>(dialog))
            return int(QDialog::Rejected);
        ++shown;
        exec(QStringLiteral("update His_Master set MT_ReserveClerks=N'王五' where MT_ID='H1'"));
        return int(mrOk);
    });
    queryTheTenth();
    window->dataset().setCurrentIndex(1);
    sysset->Rights[66] = false;
    window->button(QStringLiteral("&N修改订房经理"))->click();
    EXPECT_EQ(shown, 0);

    sysset->Rights[66] = true;
    window->button(QStringLiteral("&N修改订房经理"))->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(currentBill(), QStringLiteral("H1"));
    EXPECT_EQ(window->currentValue(QStringLiteral("N_订房人_N")).toString(), QStringLiteral("王五"));
}

TEST_F(BusinessSummaryWindowTest, TheInvoiceListReopensTheQueryWhateverItAnswers)
{
    QString listed;
    ModalRunnerScope runner([&](QDialog *dialog) {
        if (qobject_cast<TfrmTaxTicketList *>(dialog)) {
            listed = currentBill();
            exec(QStringLiteral("update His_Master set MT_TaxTicketMoney=300 where MT_ID='H1'"));
        }
        return int(QDialog::Rejected);
    });
    window->button(QStringLiteral("&B.补开发票"))->click(); // before a query: no bill, nothing opens
    EXPECT_TRUE(listed.isEmpty());
    queryTheTenth();
    window->dataset().setCurrentIndex(1);
    window->button(QStringLiteral("&B.补开发票"))->click();
    EXPECT_EQ(listed, QStringLiteral("H1"));
    EXPECT_EQ(currentBill(), QStringLiteral("H1"));
    EXPECT_EQ(window->currentValue(QStringLiteral("N_发票_Y")).toDouble(), 300);
}

TEST_F(BusinessSummaryWindowTest, RowButtonsBeforeAnyQueryReportTheMissingBillAndOpenNothing)
{
    QStringList opened;
    ModalRunnerScope runner([&](QDialog *dialog) {
        opened << QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
    sysset->Rights[62] = true;
    const QStringList captions{QStringLiteral("&B.补开发票"), QStringLiteral("&L.授权日志"), QStringLiteral("&F.帐务明细")};
    for (const QString &caption : captions)
        window->button(caption)->click();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    const QString noBill = QStringLiteral("Field '基本信息_单号_N' not found");
    EXPECT_EQ(messages->texts(), (QStringList{noBill, noBill, noBill}));

    // A query that found no bills has its fields: the buttons then simply do nothing.
    window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 1), QDate(2026, 12, 1));
    ASSERT_TRUE(window->runQuery());
    ASSERT_EQ(window->dataset().recordCount(), 0);
    for (const QString &caption : captions)
        window->button(caption)->click();
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
    EXPECT_EQ(messages->texts().size(), 3) << messages->texts().join(u'|').toStdString();
}

TEST_F(BusinessSummaryWindowTest, EnterInTheSalesmanBoxMovesOnToTheCheckInBeginTime)
{
    TDBBtnEdit *salesman = window->filterBar()->lookupBox(QStringLiteral("salesman"));
    QLineEdit *checkInBegin = window->filterBar()->beginTimeBox(QStringLiteral("checkIn"));
    ASSERT_TRUE(salesman && checkInBegin);
    salesman->setFocus();
    ASSERT_EQ(window->focusWidget(), salesman);
    QTest::keyClick(salesman, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), checkInBegin);
    EXPECT_FALSE(window->dataset().isActive()) << "Enter must not run the query";

    // Enter elsewhere in the bar does not jump there.
    QLineEdit *room = window->filterBar()->textBox(QStringLiteral("room"));
    room->setFocus();
    QTest::keyClick(room, Qt::Key_Return);
    EXPECT_NE(window->focusWidget(), checkInBegin);
}

TEST_F(BusinessSummaryWindowTest, RecomputeRunsOverTheRangeWithItsButtonOffThenQueriesAgain)
{
    bool enabledWhileOpen = true;
    ModalRunnerScope runner([&](QDialog *dialog) {
        auto *hint = qobject_cast<TfrmYingYeHuiZongYeJiChongSuanHint *>(dialog);
        if (!hint)
            return int(QDialog::Rejected);
        enabledWhileOpen = window->button(QStringLiteral("&J.重算提成额"))->isEnabled();
        hint->Timer1Timer();
        addBill(QStringLiteral("H3"), QStringLiteral("18"), QStringLiteral("2026-12-10"), QStringLiteral("O"),
                QStringLiteral("2026-12-10 21:00:00"), QStringLiteral("2026-12-10 22:00:00"));
        return int(QDialog::Accepted);
    });
    queryTheTenth();
    window->button(QStringLiteral("&J.重算提成额"))->click();
    EXPECT_FALSE(enabledWhileOpen);
    EXPECT_TRUE(window->button(QStringLiteral("&J.重算提成额"))->isEnabled());
    EXPECT_TRUE(messages->texts().contains(QStringLiteral("重新计算业绩提成完成!\n共重算 2 张单据。"))) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(window->dataset().recordCount(), 3);
}

TEST_F(BusinessSummaryWindowTest, RecomputeStopsOnADateTheBoxRefusesOrLeavesBlank)
{
    int dialogs = 0;
    ModalRunnerScope runner([&dialogs](QDialog *dialog) {
        if (qobject_cast<TfrmYingYeHuiZongYeJiChongSuanHint *>(dialog))
            ++dialogs;
        return int(QDialog::Rejected);
    });
    queryTheTenth();
    const QString statement = window->lastStatement();
    struct Case
    {
        bool endBox;
        const char *typed; // over the whole box; empty: the box cleared
        const char *message;
    };
    for (const Case &c : {Case{false, "20260230", "“日期始”不是正确的日期!"}, Case{true, "20261131", "“日期止”不是正确的日期!"},
                          Case{false, "", "请输入日期始!"}, Case{true, "", "请输入日期止!"}}) {
        SCOPED_TRACE(c.typed);
        window->filterBar()->setDates(QStringLiteral("dates"), QDate(2026, 12, 10), QDate(2026, 12, 10));
        TMaskDate *box = c.endBox ? window->filterBar()->endDateBox(QStringLiteral("dates"))
                                  : window->filterBar()->beginDateBox(QStringLiteral("dates"));
        if (*c.typed) {
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
        } else {
            box->setDate(QDate());
        }
        messages->messages.clear();
        window->button(QStringLiteral("&J.重算提成额"))->click();
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dialogs, 0) << "nothing recomputed";
        EXPECT_EQ(window->lastStatement(), statement) << "nor queried again";
        EXPECT_TRUE(window->button(QStringLiteral("&J.重算提成额"))->isEnabled());
    }
}

TEST_F(BusinessSummaryWindowTest, TheRibbonButtonFindsTheWindow)
{
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("TfrmYingYeHuiZong")));
}

} // namespace
