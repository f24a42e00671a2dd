// The call log "资客话务查询": the day's calls matched to the bills by the calling number, in the
// current bills on the business date and in every closed bill on another day; a withheld
// (empty) number matches no bill; the buttons follow the rows.
#include "CallLogFixture.h"

#include "clients/ClientWindows.h"
#include "clients/QueryCallPhoneListfrm.h"
#include "controls/BandedResultGrid.h"
#include "controls/GridEmptyText.h"
#include "controls/QueryFilterBar.h"
#include "core/WindowRegistry.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QPushButton>

namespace {

class CallLogTest : public CallLogFixture
{
protected:
    // "phone|clerk|room|bill" per row, sorted (the statement imposes no order).
    static QStringList rows(TfrmCallPhoneList &window)
    {
        QStringList out;
        db::Dataset &data = window.dataset();
        if (!data.isActive())
            return {QStringLiteral("(closed)")};
        for (data.first(); !data.eof(); data.next()) {
            QStringList row;
            for (const char *field : {"CIPL_PhoneNo", "MT_ReserveClerk", "R_No", "MT_ID"})
                row << data.fieldByName(QLatin1String(field)).asString();
            out << row.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    static void queryDay(TfrmCallPhoneList &window, const QDate &day)
    {
        window.filterBar()->setDates(QStringLiteral("theDate"), day, day);
        ASSERT_TRUE(window.button(QStringLiteral("&Q.查询")));
        window.button(QStringLiteral("&Q.查询"))->click();
    }
};

TEST_F(CallLogTest, CallsMatchTheCurrentBillsOnTheBusinessDateAndEveryClosedBillOnAnotherDay)
{
    addCall(BusinessDate, QLatin1String(Regular), QStringLiteral("20:01"), QStringLiteral("20:05"), QStringLiteral("D:\\Record\\a.wav"));
    addCall(BusinessDate, QString(), QStringLiteral("20:10"), QStringLiteral("20:11"));          // withheld
    addCall(BusinessDate, QStringLiteral("13700000000"), QStringLiteral("21:00"), QStringLiteral("21:02")); // no bill
    addCall(Yesterday, QLatin1String(Regular), QStringLiteral("19:30"), QStringLiteral("19:33"));
    addCall(Yesterday, QStringLiteral("   "), QStringLiteral("19:40"), QStringLiteral("19:41"));  // withheld, blanks
    addCall(Yesterday, QStringLiteral("13900000009 "), QStringLiteral("19:50"), QStringLiteral("19:52")); // trailing blank
    addCall("2026-12-10", QLatin1String(Regular), QStringLiteral("18:00"), QStringLiteral("18:01"));

    TfrmCallPhoneList window;
    // The date box starts at the business date; the query runs when asked for.
    EXPECT_EQ(window.filterValues().begin(QStringLiteral("theDate")), QDate(2026, 12, 12));
    EXPECT_EQ(rows(window), QStringList{QStringLiteral("(closed)")});
    struct Case
    {
        QDate day;
        QStringList expected;
    };
    const QList<Case> cases = {
        // The open bill only: the caller's closed bills are not today's.
        {QDate(2026, 12, 12), {"13700000000|||", "13800000001|张三|A01|C260000001", "|||"}},
        // Once per closed bill of the number; the blank number matches no walk-in bill.
        {QDate(2026, 12, 11), {"   |||", "13800000001|李四|B01|H260000001", "13800000001|王五|B02|H260000002",
                               "13900000009 |赵六|B04|H260000004"}},
        {QDate(2026, 12, 9), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        queryDay(window, c.day);
        EXPECT_EQ(rows(window), c.expected);
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(CallLogTest, SevenColumnsWithTimesAsHoursAndMinutesUnderTheCallsGroup)
{
    addCall(BusinessDate, QLatin1String(Regular), QStringLiteral("20:01"), QStringLiteral("20:05"), {}, QStringLiteral("呼出"));
    TfrmCallPhoneList window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("资客话务查询"));
    ASSERT_TRUE(window.runQuery());
    const QAbstractItemModel *model = window.grid()->model();
    ASSERT_NE(model, nullptr);
    QStringList captions, cells;
    for (int column = 0; column < model->columnCount(); ++column) {
        captions << model->headerData(column, Qt::Horizontal).toString();
        cells << model->index(0, column).data().toString();
    }
    EXPECT_EQ(captions, (QStringList{"日期", "来电号码", "呼入/出", "开始时间", "结束时间", "定位人", "房台号"}));
    EXPECT_EQ(cells, (QStringList{"2026-12-12", "13800000001", "呼出", "20:01", "20:05", "张三", "A01"}));
    // The buttons: query, play, stop, "&E返回"; no export.
    for (const char *caption : {"&Q.查询", "播放(&P)", "停止(&S)", "&E返回"})
        EXPECT_NE(window.button(QString::fromUtf8(caption)), nullptr) << caption;
    EXPECT_EQ(window.button(QStringLiteral("&O.导出")), nullptr);
    QStringList groups;
    for (const QGroupBox *group : window.findChildren<QGroupBox *>())
        groups << group->title();
    EXPECT_TRUE(groups.contains(QStringLiteral("话务信息"))) << groups.join(u',').toStdString();
    EXPECT_EQ(window.description().emptyText, QStringLiteral("无可挂帐明细"));
}

TEST_F(CallLogTest, PlayIsEnabledByARowWithARecordingAndBothAreDisabledByADayWithoutCalls)
{
    addCall(BusinessDate, QStringLiteral("13700000001"), QStringLiteral("20:01"), QStringLiteral("20:05"), QStringLiteral("D:\\Record\\a.wav"));
    addCall(BusinessDate, QStringLiteral("13700000002"), QStringLiteral("20:10"), QStringLiteral("20:11"));
    TfrmCallPhoneList window;
    QPushButton *play = window.button(TfrmCallPhoneList::PlayCaption);
    QPushButton *stop = window.button(TfrmCallPhoneList::StopCaption);
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    queryDay(window, QDate(2026, 12, 12));
    db::Dataset &data = window.dataset();
    ASSERT_TRUE(data.locate(QStringLiteral("CIPL_PhoneNo"), QStringLiteral("13700000001")));
    EXPECT_TRUE(play->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    // A row without a recording leaves both as they were.
    ASSERT_TRUE(data.locate(QStringLiteral("CIPL_PhoneNo"), QStringLiteral("13700000002")));
    EXPECT_TRUE(play->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    queryDay(window, QDate(2026, 12, 1));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(CallLogTest, AnUnreadableLogLeavesTheListEmptyWithoutAWord)
{
    exec(QStringLiteral("Drop Table CallInPhoneList"));
    TfrmCallPhoneList window;
    EXPECT_FALSE(window.runQuery());
    EXPECT_FALSE(window.button(TfrmCallPhoneList::PlayCaption)->isEnabled());
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(CallLogTest, TheRibbonButtonsClassIsRegistered)
{
    RegisterClientWindows();
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("TfrmCallPhoneList")));
}

} // namespace
