#include "support/BillPerformanceFixture.h"

#include "summary/frmYingYeHuiZongYeJiChongSuanHint.h"
#include "db/DbError.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

const QString History = QStringLiteral("His_Master");
const QString HistoryLines = QStringLiteral("His_Folio");

} // namespace

class PerformanceRecalcDialogTest : public BillPerformanceFixture
{
protected:
    // A bill paid 600 in cash with 400 of commissioned items: recomputed, its performance is 600 less
    // the item's cash commissions of 100.
    void addPaidBill(const QString &table, const QString &billId, const QString &date, const QString &room = QStringLiteral("V01"),
                     const QString &state = QStringLiteral("O"))
    {
        addPerformanceBill(table, billId, date, 600);
        exec(QStringLiteral("update %1 set R_No='%2', MT_State='%3' where MT_ID='%4'").arg(table, room, state, billId));
        const QString lines = table == History ? HistoryLines : QStringLiteral("Folio");
        Line cash;
        cash.kind = QStringLiteral("P");
        cash.foodNo = QStringLiteral("01");
        cash.price = 600;
        addLine(lines, billId, cash);
        Line item;
        item.foodNo = QStringLiteral("A");
        item.price = 400;
        item.group = 1;
        addLine(lines, billId, item);
    }

    QString performanceOf(const QString &table, const QString &billId)
    {
        return billValue(table, billId, QStringLiteral("MT_TiChengJinE"));
    }

    void run(const QDate &begin, const QDate &end, const QString &room = {})
    {
        dialog.setBeginDate(begin);
        dialog.setEndDate(end);
        dialog.setRoomText(room);
        dialog.Timer1Timer();
    }

    void SetUp() override
    {
        BillPerformanceFixture::SetUp();
        exec(QStringLiteral("insert into OK_Room (R_No, R_Name, R_LowRoomPrice) values ('V02', 'V02', 0)"));
    }

    TfrmYingYeHuiZongYeJiChongSuanHint dialog;
};

TEST_F(PerformanceRecalcDialogTest, AWindowWithoutCloseBoxThatStartsOnce500msAfterItIsShown)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("重新计算提成业绩"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("&C.取消"));
    EXPECT_TRUE(dialog.Timer1->isSingleShot());
    EXPECT_EQ(dialog.Timer1->interval(), 500);
    EXPECT_FALSE(dialog.Timer1->isActive());
    dialog.show();
    EXPECT_TRUE(dialog.Timer1->isActive());
    dialog.Timer1->stop();
    dialog.hide();
}

TEST_F(PerformanceRecalcDialogTest, ARangeOfTheBusinessDateRecomputesEveryLeftBillOfTheDayWhateverTheRoom)
{
    const QDate today = QDate::fromString(QLatin1String(BusinessDate), Qt::ISODate);
    addPaidBill(QStringLiteral("Master"), QStringLiteral("B1"), QLatin1String(BusinessDate));
    addPaidBill(QStringLiteral("Master"), QStringLiteral("B2"), QLatin1String(BusinessDate), QStringLiteral("V02"));
    addPaidBill(QStringLiteral("Master"), QStringLiteral("B3"), QLatin1String(BusinessDate), QStringLiteral("V01"), QStringLiteral("I"));
    addPaidBill(History, QStringLiteral("H1"), QLatin1String(BusinessDate));

    run(today, today, QStringLiteral("V01"));

    EXPECT_EQ(performanceOf(QStringLiteral("Master"), QStringLiteral("B1")), QStringLiteral("500"));
    EXPECT_EQ(performanceOf(QStringLiteral("Master"), QStringLiteral("B2")), QStringLiteral("500"));
    EXPECT_EQ(performanceOf(QStringLiteral("Master"), QStringLiteral("B3")), QStringLiteral("NULL"));
    EXPECT_EQ(performanceOf(History, QStringLiteral("H1")), QStringLiteral("NULL"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("重新计算业绩提成完成!\n共重算 2 张单据。")});
    EXPECT_EQ(dialog.ProgressBar1->maximum(), 2);
    EXPECT_EQ(dialog.ProgressBar1->value(), 2);
    EXPECT_EQ(dialog.result(), mrOk);
}

TEST_F(PerformanceRecalcDialogTest, AHistoryRangeWithARoomRecomputesOnlyThatRoomsLeftBillsOfTheRange)
{
    addPaidBill(History, QStringLiteral("H1"), QStringLiteral("2026-12-01"));
    addPaidBill(History, QStringLiteral("H2"), QStringLiteral("2026-12-05"));
    addPaidBill(History, QStringLiteral("H3"), QStringLiteral("2026-12-03"), QStringLiteral("V02"));
    addPaidBill(History, QStringLiteral("H4"), QStringLiteral("2026-11-30"));
    addPaidBill(History, QStringLiteral("H5"), QStringLiteral("2026-12-03"), QStringLiteral("V01"), QStringLiteral("C"));

    run(QDate(2026, 12, 1), QDate(2026, 12, 5), QStringLiteral("V01"));

    EXPECT_EQ(performanceOf(History, QStringLiteral("H1")), QStringLiteral("500"));
    EXPECT_EQ(performanceOf(History, QStringLiteral("H2")), QStringLiteral("500"));
    for (const char *untouched : {"H3", "H4", "H5"})
        EXPECT_EQ(performanceOf(History, QLatin1String(untouched)), QStringLiteral("NULL")) << untouched;
    EXPECT_EQ(dialog.lblHint->text().left(3), QStringLiteral("重算:"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("重新计算业绩提成完成!\n共重算 2 张单据。")});
}

TEST_F(PerformanceRecalcDialogTest, AnEmptyRangeFinishesAtOnce)
{
    addPaidBill(History, QStringLiteral("H1"), QStringLiteral("2026-11-30"));

    run(QDate(2026, 12, 1), QDate(2026, 12, 5));

    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("重新计算业绩提成完成!\n所选范围内没有已离台的单据，未重算任何单据。")});
    EXPECT_EQ(performanceOf(History, QStringLiteral("H1")), QStringLiteral("NULL"));
    EXPECT_EQ(dialog.result(), mrOk);
}

TEST_F(PerformanceRecalcDialogTest, ARangeWithoutBothDatesRecomputesNothing)
{
    addPaidBill(History, QStringLiteral("H1"), QStringLiteral("2026-11-30"));
    addPaidBill(History, QStringLiteral("H2"), QStringLiteral("2026-12-03"));
    // Read as text, a missing date would make the range "MT_Date>=''": every bill since opening.
    for (const auto &[begin, end] : {std::pair{QDate(), QDate(2026, 12, 5)}, std::pair{QDate(2026, 11, 1), QDate()}}) {
        messages->messages.clear();
        run(begin, end);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("日期不正确，未重算任何单据!")});
        EXPECT_EQ(dialog.result(), mrCancel);
    }
    for (const char *bill : {"H1", "H2"})
        EXPECT_EQ(performanceOf(History, QLatin1String(bill)), QStringLiteral("NULL")) << bill;
}

TEST_F(PerformanceRecalcDialogTest, CancelStopsAfterTheBillInProgress)
{
    for (const char *bill : {"H1", "H2", "H3"})
        addPaidBill(History, QLatin1String(bill), QStringLiteral("2026-12-01"));
    // The click waits in the event queue until the first bill is done.
    QTimer::singleShot(0, dialog.btnCancel, &QPushButton::click);

    run(QDate(2026, 12, 1), QDate(2026, 12, 1));

    int recomputed = 0;
    for (const char *bill : {"H1", "H2", "H3"})
        recomputed += performanceOf(History, QLatin1String(bill)) == QStringLiteral("500") ? 1 : 0;
    EXPECT_EQ(recomputed, 1);
    EXPECT_EQ(dialog.ProgressBar1->value(), 1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("重新计算业绩被中断!\n共重算 1 张单据。")});
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST_F(PerformanceRecalcDialogTest, AnErrorIsShownAndTheWindowCloses)
{
    addPaidBill(History, QStringLiteral("H1"), QStringLiteral("2026-12-01"));
    // The business date is read first; the bill list is the statement that fails.
    sysset->acOkSys.injectGeneralFailure(1, 1, db::DbErrorKind::Database);
    dialog.show();
    dialog.Timer1->stop();

    run(QDate(2026, 12, 1), QDate(2026, 12, 1));

    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_NE(messages->texts().value(0), QStringLiteral("重新计算业绩提成完成!"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(performanceOf(History, QStringLiteral("H1")), QStringLiteral("NULL"));
}

TEST_F(PerformanceRecalcDialogTest, ABillThatFailsIsLeftAsItWasAndTheBillsBeforeItStayRecomputed)
{
    addPaidBill(History, QStringLiteral("H1"), QStringLiteral("2026-12-01"));
    addPaidBill(History, QStringLiteral("H2"), QStringLiteral("2026-12-02"));
    // The second line of H2 is written after its first; its quantity is no whole number the
    // commissions can be counted in.
    Line broken;
    broken.foodNo = QStringLiteral("A");
    broken.price = 1;
    broken.quantity = 1e12;
    broken.group = 1;
    addLine(HistoryLines, QStringLiteral("H2"), broken);
    const auto linesOfH2 = [this] { return rowOf(QStringLiteral("select * from His_Folio where MT_ID='H2' order by F_ID")); };
    const QStringList before = linesOfH2();

    run(QDate(2026, 12, 1), QDate(2026, 12, 2));

    EXPECT_EQ(performanceOf(History, QStringLiteral("H1")), QStringLiteral("500"));
    EXPECT_EQ(performanceOf(History, QStringLiteral("H2")), QStringLiteral("NULL"));
    EXPECT_EQ(linesOfH2(), before);
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_NE(messages->texts().value(0), QStringLiteral("重新计算业绩提成完成!"));
    EXPECT_EQ(dialog.result(), mrCancel);
}
