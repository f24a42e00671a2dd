// The complaint summary and the four complaint analyses: totals per kind, room rankings with
// their pages, comments with their memo, the songs asked for, the dates, and the ribbon buttons.
#include "StaffTestSupport.h"

#include "controls/QueryChartView.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "controls/MaskDate.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "main/Mainfrm.h"
#include "main/RibbonBar.h"
#include "staff/StaffWindows.h"
#include "staff/frmFuWuTouSuHuiZong.h"
#include "staff/frmTouSuFenXi.h"

#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

using complaints::ComplaintKind;

// What a chart shows, read back from its series: its title, and per series its title and bars.
struct DrawnChart
{
    QString title;
    QStringList seriesTitles;
    QStringList categories;   // of the page on show
    QList<double> values;     // of the first series, page on show
};

DrawnChart drawn(const controls::QueryChartView *view)
{
    DrawnChart out;
    out.title = view->chart()->title();
    for (QAbstractSeries *series : view->chart()->series()) {
        out.seriesTitles << series->name();
        if (auto *bars = qobject_cast<QBarSeries *>(series); bars && out.values.isEmpty() && !bars->barSets().isEmpty()) {
            const QBarSet *set = bars->barSets().first();
            out.seriesTitles.last() = set->label();
            for (int i = 0; i < set->count(); ++i)
                out.values << set->at(i);
        }
    }
    out.categories = view->categories();
    return out;
}

class ComplaintWindowsTest : public StaffWindowFixture
{
protected:
    void SetUp() override
    {
        StaffWindowFixture::SetUp();
        setBusinessDate(QStringLiteral("2024-03-15"));
        addDepartment(QStringLiteral("01"), QStringLiteral("DJ部"), 1);
        addPerson(QStringLiteral("D1"), QStringLiteral("阿明"), QStringLiteral("01"));
    }

    // A report with the given counters ({"FT_YX_01", 2}); the others stay NULL.
    void addReport(const QString &date, const QString &room, const std::map<QString, int> &counters, const QString &comment = {},
                   const QString &clerk = QStringLiteral("D1"), bool nullComment = false)
    {
        QString columns = QStringLiteral("FT_Date,FT_RoomNo,FT_ClerkNo,FT_Other");
        QString values = QStringList{db::sqlQuote(date), db::sqlQuote(room), db::sqlQuote(clerk),
                                     nullComment ? QStringLiteral("Null") : db::sqlQuote(comment)}
                             .join(u',');
        for (const auto &[counter, count] : counters) {
            columns += u',' + counter;
            values += u',' + QString::number(count);
        }
        exec(QStringLiteral("Insert Into TS_FuWuTouSu (%1) Values (%2)").arg(columns, values));
    }

    void addSong(const QString &name, const QString &singer, const QString &date)
    {
        exec(QStringLiteral("Insert Into TS_AskSong (TAS_SongName,TAS_Singer,TAS_Date) Values (%1,%2,%3)")
                 .arg(db::sqlQuote(name), db::sqlQuote(singer), db::sqlQuote(date)));
    }

    static QStringList column(db::Dataset &rows, const QString &field)
    {
        QStringList out;
        if (!rows.isActive())
            return out;
        const int keep = rows.currentIndex();
        for (rows.first(); !rows.eof(); rows.next())
            out << rows.fieldByName(field).asString();
        rows.setCurrentIndex(keep);
        return out;
    }
};

// The four analyses differ only by their kind: counters, captions and titles.
TEST_F(ComplaintWindowsTest, EachAnalysisShowsItsKindsTotalsAndOneRoomChartPerCounter)
{
    struct Case
    {
        std::function<controls::QueryWindow *()> make;
        const char *caption;
        const char *series;
        QStringList counters;
        QStringList totalsCaptions;
        QStringList roomCaptions;
    };
    const QList<Case> cases{
        {[] { return new TfrmYinXiangTouSuFenXi; }, "音响投诉分析", "音响投诉", {"FT_YX_01", "FT_YX_02", "FT_YX_03", "FT_YX_04"},
         {"啸叫", "混响差", "唱歌累", "低音不够"}, {"啸叫", "混响差", "唱歌累", "低音不够"}},
        {[] { return new TfrmDianNaoTouSuFenXi; }, "电脑投诉分析", "电脑投诉", {"FT_DN_01", "FT_DN_02", "FT_DN_03", "FT_DN_04"},
         {"死机", "速度慢", "蓝屏", "卡歌"}, {"死机", "速度慢", "蓝屏", "卡歌"}},
        {[] { return new TfrmKongTiaoTouSuFenXi; }, "空调投诉分析", "空调投诉", {"FT_KT_01", "FT_KT_02", "FT_KT_03"},
         {"制冷差", "排风差", "制热差"}, {"制冷差", "排风差", "制热差"}},
        {[] { return new TfrmFuWuTouSuFenXi; }, "服务投诉分析", "服务投诉", {"FT_FW_01", "FT_FW_02", "FT_FW_03", "FT_FW_04"},
         {"小姐相貌差", "小姐服务不好", "送菜慢", "厨房口味差"}, {"小姐相貌差", "小姐服务差", "送菜太慢", "小吃口味差"}},
    };
    // Counter i (from 0) holds i + 1 in room A01 and 10 more in B02 on another report; a NULL
    // counter of a third report counts 0.
    for (const Case &c : cases) {
        std::map<QString, int> first, second;
        for (int i = 0; i < c.counters.size(); ++i) {
            first[c.counters[i]] = i + 1;
            second[c.counters[i]] = 10;
        }
        addReport(QStringLiteral("2024-03-02"), QStringLiteral("A01"), first);
        addReport(QStringLiteral("2024-03-03"), QStringLiteral("B02"), second);
    }
    addReport(QStringLiteral("2024-03-04"), QStringLiteral("C03"), {});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        std::unique_ptr<controls::QueryWindow> window(c.make());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        ASSERT_TRUE(window->runQuery());
        const DrawnChart totals = drawn(window->section(QStringLiteral("totals"))->chart());
        EXPECT_EQ(totals.title, QString::fromUtf8(c.caption));
        EXPECT_EQ(totals.seriesTitles, QStringList{QString::fromUtf8(c.series)});
        EXPECT_EQ(totals.categories, c.totalsCaptions);
        QList<double> sums;
        for (int i = 0; i < c.counters.size(); ++i)
            sums << 10 + i + 1;
        EXPECT_EQ(totals.values, sums);

        for (int i = 0; i < 4; ++i) {
            controls::QuerySectionView *rooms = window->section(complaints::roomSection(i));
            ASSERT_EQ(rooms != nullptr, i < c.counters.size()) << i;
            if (!rooms)
                continue;
            const DrawnChart chart = drawn(rooms->chart());
            EXPECT_EQ(chart.title, c.roomCaptions[i]);
            EXPECT_EQ(chart.seriesTitles, QStringList{c.roomCaptions[i]});
            EXPECT_EQ(chart.categories, (QStringList{QStringLiteral("B02"), QStringLiteral("A01")}));
            EXPECT_EQ(chart.values, (QList<double>{10, double(i + 1)}));
        }
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(ComplaintWindowsTest, DatesOpenOnTheBusinessMonthAndNothingRunsBeforeTheQueryButton)
{
    for (const char *day : {"2024-02-29", "2024-03-01", "2024-03-15", "2024-03-16"})
        addReport(QLatin1String(day), QStringLiteral("A01"), {{QStringLiteral("FT_DN_02"), 1}});

    TfrmDianNaoTouSuFenXi window;
    EXPECT_EQ(window.filterBar()->beginDateBox(complaints::Dates)->text(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(window.filterBar()->endDateBox(complaints::Dates)->text(), QStringLiteral("2024-03-15"));
    EXPECT_FALSE(window.section(QStringLiteral("totals"))->chart()->hasResult());
    EXPECT_FALSE(window.section(complaints::roomSection(1))->dataset().isActive());

    ASSERT_TRUE(window.runQuery());
    EXPECT_EQ(drawn(window.section(QStringLiteral("totals"))->chart()).values, (QList<double>{0, 2, 0, 0}));

    // Dates as a table: an empty box sets no bound; an end before the begin finds nothing.
    struct Case
    {
        const char *begin, *end;
        double count;
    };
    for (const Case &c : {Case{"", "", 4}, Case{"2024-03-01", "", 3}, Case{"", "2024-03-01", 2}, Case{"2024-03-16", "2024-03-01", 0}}) {
        SCOPED_TRACE(std::string(c.begin) + " - " + c.end);
        window.filterBar()->setDates(complaints::Dates, QDate::fromString(QLatin1String(c.begin), Qt::ISODate),
                                     QDate::fromString(QLatin1String(c.end), Qt::ISODate));
        ASSERT_TRUE(window.runQuery());
        EXPECT_EQ(drawn(window.section(QStringLiteral("totals"))->chart()).values, (QList<double>{0, c.count, 0, 0}));
        EXPECT_EQ(window.section(complaints::roomSection(1))->dataset().recordCount(), c.count > 0 ? 1 : 0);
    }
    EXPECT_TRUE(messages->texts().isEmpty());

    // A date partly typed is refused by name, and nothing is asked.
    window.filterBar()->beginDateBox(complaints::Dates)->setText(QStringLiteral("2024-03-"));
    window.runQuery();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().contains(QStringLiteral("日期(始)"))) << messages->texts().first().toStdString();
}

TEST_F(ComplaintWindowsTest, RoomsRankHighestFirstTiesByRoomTenAPage)
{
    addReport(QStringLiteral("2024-03-02"), QStringLiteral("A02"), {{QStringLiteral("FT_KT_01"), 1}});
    addReport(QStringLiteral("2024-03-02"), QStringLiteral("A01"), {{QStringLiteral("FT_KT_01"), 2}});
    addReport(QStringLiteral("2024-03-05"), QStringLiteral("A01"), {{QStringLiteral("FT_KT_01"), 1}});
    addReport(QStringLiteral("2024-03-05"), QStringLiteral("A00"), {{QStringLiteral("FT_KT_01"), 0}}); // 0: not listed
    TfrmKongTiaoTouSuFenXi window;
    ASSERT_TRUE(window.runQuery());
    controls::QueryChartView *chart = window.section(complaints::roomSection(0))->chart();
    EXPECT_EQ(chart->categories(), (QStringList{QStringLiteral("A01"), QStringLiteral("A02")}));
    EXPECT_EQ(chart->values(0), (QList<double>{3, 1}));
    EXPECT_EQ(window.section(complaints::roomSection(1))->dataset().recordCount(), 0); // no 排风 complaints

    // Twelve rooms of 3 complaints (ties by room) after A01: ten a page, "下页" shows the last two.
    exec(QStringLiteral("Delete From TS_FuWuTouSu"));
    for (int r = 1; r <= 12; ++r)
        addReport(QStringLiteral("2024-03-03"), QStringLiteral("R%1").arg(13 - r, 2, 10, QLatin1Char('0')), {{QStringLiteral("FT_KT_01"), r == 12 ? 5 : 3}});
    ASSERT_TRUE(window.runQuery());
    controls::QuerySectionView *rooms = window.section(complaints::roomSection(0));
    ASSERT_EQ(chart->categories().size(), 10);
    EXPECT_EQ(chart->categories().first(), QStringLiteral("R01")); // 5 complaints
    EXPECT_EQ(chart->categories()[1], QStringLiteral("R02"));
    rooms->previousPageButton()->click(); // nothing before the first page
    EXPECT_EQ(chart->categories().size(), 10);
    rooms->nextPageButton()->click();
    EXPECT_EQ(chart->categories(), (QStringList{QStringLiteral("R11"), QStringLiteral("R12")}));
    rooms->nextPageButton()->click(); // nothing after the last
    EXPECT_EQ(chart->categories().size(), 2);
    rooms->previousPageButton()->click();
    EXPECT_EQ(chart->categories().size(), 10);
}

TEST_F(ComplaintWindowsTest, TheSummaryShowsEveryKindTheCommentsAndTheSongsAskedFor)
{
    // One report in several kinds counts in each; its comment is listed once.
    addReport(QStringLiteral("2024-03-05"), QStringLiteral("A01"),
              {{QStringLiteral("FT_YX_02"), 2}, {QStringLiteral("FT_KT_03"), 1}, {QStringLiteral("FT_FW_04"), 4}}, QStringLiteral("音响太吵"));
    addReport(QStringLiteral("2024-03-02"), QStringLiteral("B02"), {{QStringLiteral("FT_DN_01"), 1}}, QStringLiteral("点歌机死机了"));
    addReport(QStringLiteral("2024-03-03"), QStringLiteral("C03"), {}, QStringLiteral("无人上报"), QStringLiteral("GONE")); // no file
    addReport(QStringLiteral("2024-03-03"), QStringLiteral("C04"), {}, QStringLiteral("   "));                            // blank only
    addReport(QStringLiteral("2024-03-03"), QStringLiteral("C05"), {}, {}, QStringLiteral("D1"), /*nullComment*/ true);
    addReport(QStringLiteral("2024-02-03"), QStringLiteral("C06"), {{QStringLiteral("FT_YX_01"), 9}}, QStringLiteral("上月"));
    addSong(QStringLiteral("后来"), QStringLiteral("刘若英"), QStringLiteral("2024-03-04"));
    addSong(QStringLiteral("后来"), QStringLiteral("刘若英"), QStringLiteral("2024-03-09"));
    addSong(QStringLiteral("后来"), QStringLiteral("别人"), QStringLiteral("2024-03-09"));
    addSong(QStringLiteral("童年"), QStringLiteral("罗大佑"), QStringLiteral("2024-02-09")); // before the range

    TfrmFuWuTouSuHuiZong window;
    ASSERT_TRUE(window.runQuery());
    struct Expected
    {
        const char *title, *series;
        QStringList captions;
        QList<double> values;
    };
    const Expected expected[] = {
        {"音响投诉", "音响投诉", {"啸叫", "混音差", "唱歌累", "低音不够"}, {0, 2, 0, 0}},
        {"电脑投诉", "电脑投诉", {"死机", "速度慢", "蓝屏", "卡歌"}, {1, 0, 0, 0}},
        {"空调投诉分析", "空调投诉", {"制冷差", "排风差", "制热差"}, {0, 0, 1}},
        {"服务投诉分析", "服务投诉", {"小姐相貌差", "小姐服务差", "送菜不及时", "小吃口味差"}, {0, 0, 0, 4}},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const DrawnChart chart = drawn(window.section(TfrmFuWuTouSuHuiZong::totalsSection(k))->chart());
        EXPECT_EQ(chart.title, QString::fromUtf8(expected[k].title));
        EXPECT_EQ(chart.seriesTitles, QStringList{QString::fromUtf8(expected[k].series)});
        EXPECT_EQ(chart.categories, expected[k].captions);
        EXPECT_EQ(chart.values, expected[k].values);
    }

    db::Dataset &comments = window.section(QStringLiteral("comments"))->dataset();
    EXPECT_EQ(column(comments, QStringLiteral("FT_RoomNo")), (QStringList{QStringLiteral("B02"), QStringLiteral("A01")}));
    EXPECT_EQ(column(comments, QStringLiteral("Da_XingMing")), (QStringList{QStringLiteral("阿明"), QStringLiteral("阿明")}));
    QPlainTextEdit *memo = window.section(QStringLiteral("comment"))->memo();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("点歌机死机了"));
    comments.next();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("音响太吵"));

    db::Dataset &songs = window.section(QStringLiteral("songs"))->dataset();
    EXPECT_EQ(column(songs, QStringLiteral("TAS_Singer")), (QStringList{QStringLiteral("刘若英"), QStringLiteral("别人")}));
    EXPECT_EQ(column(songs, QStringLiteral("TSCount")), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

    // No reports and no songs in the range: every bar 0, both lists empty, the memo too.
    window.filterBar()->setDates(complaints::Dates, QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_TRUE(window.runQuery());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(drawn(window.section(TfrmFuWuTouSuHuiZong::totalsSection(k))->chart()).values,
                  QList<double>(expected[k].captions.size(), 0));
    EXPECT_EQ(comments.recordCount(), 0);
    EXPECT_EQ(songs.recordCount(), 0);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(ComplaintWindowsTest, CommentsThatCannotBeReadLeaveTheSongsEmptyWithoutAWord)
{
    addReport(QStringLiteral("2024-03-05"), QStringLiteral("A01"), {{QStringLiteral("FT_YX_01"), 1}}, QStringLiteral("吵"));
    addSong(QStringLiteral("后来"), QStringLiteral("刘若英"), QStringLiteral("2024-03-04"));
    TfrmFuWuTouSuHuiZong window;
    ASSERT_TRUE(window.runQuery());
    db::Dataset &songs = window.section(QStringLiteral("songs"))->dataset();
    ASSERT_EQ(songs.recordCount(), 1);

    exec(QStringLiteral("Drop Table RS_DangAn")); // the comments' join fails
    window.runQuery();
    EXPECT_EQ(drawn(window.section(TfrmFuWuTouSuHuiZong::totalsSection(0))->chart()).values, (QList<double>{1, 0, 0, 0}));
    EXPECT_FALSE(window.section(QStringLiteral("comments"))->dataset().isActive());
    EXPECT_FALSE(songs.isActive() && songs.recordCount() > 0);
    EXPECT_TRUE(window.section(QStringLiteral("comment"))->memo()->toPlainText().isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(ComplaintWindowsTest, EachRibbonButtonOpensItsWindowAndIsDisabledWithoutItsRight)
{
    RegisterStaffWindows();
    TfrmMain main;
    struct Case
    {
        const char *tab, *group, *caption;
        int right;
        const char *className, *title;
    };
    const Case cases[] = {
        {"历史数据", "投诉与意见", "投诉汇总", 21, "TfrmFuWuTouSuHuiZong", "服务投诉汇总"},
        {"历史数据", "投诉与意见", "音响投诉", 22, "TfrmYinXiangTouSuFenXi", "音响投诉分析"},
        {"历史数据", "投诉与意见", "电脑投诉", 23, "TfrmDianNaoTouSuFenXi", "电脑投诉分析"},
        {"历史数据", "投诉与意见", "空调投诉", 24, "TfrmKongTiaoTouSuFenXi", "空调投诉分析"},
        {"历史数据", "投诉与意见", "投诉分析", 25, "TfrmFuWuTouSuFenXi", "服务投诉分析"},
        {"业务部门", "业务促销", "投诉查询", 63, "TfrmQueryGongGuanTouSu", "模特投诉查询"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        QToolButton *button = main.dxRibbon_Main->findButton(QString::fromUtf8(c.tab), QString::fromUtf8(c.caption), QString::fromUtf8(c.group));
        ASSERT_NE(button, nullptr);
        sysset->Rights.fill(true);
        sysset->Rights[size_t(c.right)] = false;
        main.ApplyRights();
        EXPECT_FALSE(button->isEnabled());
        sysset->Rights.fill(false);
        sysset->Rights[size_t(c.right)] = true;
        main.ApplyRights();
        ASSERT_TRUE(button->isEnabled());

        QString opened, title;
        {
            ModalRunnerScope runner([&](QDialog *dialog) {
                opened = QLatin1String(dialog->metaObject()->className());
                title = dialog->windowTitle();
                return int(QDialog::Rejected);
            });
            button->click();
        }
        EXPECT_EQ(opened, QLatin1String(c.className));
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

} // namespace
