// The complaint windows over a year: 11 000 complaint reports over 60 rooms (a fifth with a
// comment), 20 000 requests for 2 000 missing songs and 5 500 complaints about 200 hostesses in
// six groups. Each window from "&Q.查询" over the whole year to its filled grids and charts:
//   BM_StaffQualityWindows/complaints  the summary and the four analyses, one after another
//                                      (each window's seconds as a counter);
//   BM_StaffQualityWindows/hostess     the hostess complaints, with the person list and the
//                                      current person's photo and complaints.
#include "BenchVenue.h"

#include "controls/QueryFilterBar.h"
#include "controls/QuerySectionView.h"
#include "staff/frmFuWuTouSuHuiZong.h"
#include "staff/frmQueryGongGuanTouSu.h"
#include "staff/frmTouSuFenXi.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QDate LastDay(2026, 12, 11);

QString photoHex()
{
    QImage image(155, 220, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return QString::fromLatin1(bytes.toHex());
}

// The year of complaints, built once.
BenchVenue &staffComplaintVenue()
{
    static BenchVenue *instance = [] {
        auto *v = new BenchVenue(QStringLiteral("complaints.db"));
        db::Connection &c = v->connection();
        const QString first = LastDay.addDays(-364).toString(QStringLiteral("yyyy-MM-dd"));
        c.executeNative(QStringLiteral("insert into Ok_SysPara (SP_Name, SP_Value) values ('系统日期', '%1')")
                            .arg(LastDay.toString(QStringLiteral("yyyy-MM-dd"))));
        c.executeNative(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<6) "
            "insert into RS_BuMen (BM_No, BM_Name, BM_DengJi) select printf('%02d', i), '公关' || i || '组', 1 from n"));
        // 400 staff: the first 200 hostesses in the six groups, the others DJs and waiters.
        c.executeNative(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<400) "
            "insert into RS_DangAn (DA_ID, DA_XingMing, DA_YiMing, DA_BuMenBianHao, DA_YuanGongFenLei, DA_RenShiZhuangTai, DA_Photo) "
            "select printf('S%03d', i), '员工' || i, '艺名' || i, printf('%02d', i % 6 + 1), case when i<=200 then 2 else 0 end, 0, "
            "case when i % 3 = 0 then X'{photo}' else null end from n")
                            .replace(QStringLiteral("{photo}"), photoHex()));
        c.executeNative(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<11000) "
            "insert into TS_FuWuTouSu (FT_Date, FT_RoomNo, FT_ClerkNo, FT_Other, FT_YX_01, FT_YX_02, FT_YX_03, FT_YX_04, "
            "FT_DN_01, FT_DN_02, FT_DN_03, FT_DN_04, FT_KT_01, FT_KT_02, FT_KT_03, FT_FW_01, FT_FW_02, FT_FW_03, FT_FW_04) "
            "select date('{first}', '+' || (i * 7 % 365) || ' days'), printf('R%02d', i * 13 % 60 + 1), printf('S%03d', 201 + i % 200), "
            "case when i % 5 = 0 then '第' || i || '号意见:音响太吵,服务员上菜慢' else null end, "
            "i % 3 = 0, i % 7 = 0, i % 11 = 0, i % 13 = 0, i % 4 = 0, i % 9 = 0, i % 17 = 0, i % 19 = 0, "
            "i % 6 = 0, i % 10 = 0, i % 23 = 0, i % 8 = 0, i % 12 = 0, i % 5 = 0, i % 29 = 0 from n")
                            .replace(QStringLiteral("{first}"), first));
        c.executeNative(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
            "insert into TS_AskSong (TAS_SongName, TAS_Singer, TAS_Date) "
            "select '歌曲' || (i * 7919 % 2000), '歌手' || (i * 7919 % 2000 % 300), date('{first}', '+' || (i % 365) || ' days') from n")
                            .replace(QStringLiteral("{first}"), first));
        c.executeNative(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i+1 from n where i<5500) "
            "insert into GongGuanTouSuDetail (GGTSD_DangAnID, GGTSD_Date, GGTSD_RoomNo, GGTSD_MasterID, GGTSD_TouSuType, "
            "GGTSD_InputClerkName, GGTSD_InputDateTime) "
            "select printf('S%03d', i * 37 % 200 + 1), date('{first}', '+' || (i % 365) || ' days'), printf('R%02d', i % 60 + 1), "
            "printf('M%07d', i), '服务态度差', '公主' || (i % 20), datetime('{first}', '+' || (i % 365) || ' days', '+20 hours') from n")
                            .replace(QStringLiteral("{first}"), first));
        return v;
    }();
    return *instance;
}

void complaintsWholeYear(controls::QueryWindow &window, const QString &filter)
{
    window.filterBar()->setDates(filter, LastDay.addDays(-364), LastDay);
}

void complaintWindows(benchmark::State &state)
{
    staffComplaintVenue();
    struct Window
    {
        const char *counter;
        std::unique_ptr<controls::QueryWindow> window;
        double seconds = 0;
    };
    std::vector<Window> windows;
    windows.push_back({"summary_s", std::make_unique<TfrmFuWuTouSuHuiZong>()});
    windows.push_back({"sound_s", std::make_unique<TfrmYinXiangTouSuFenXi>()});
    windows.push_back({"computer_s", std::make_unique<TfrmDianNaoTouSuFenXi>()});
    windows.push_back({"aircon_s", std::make_unique<TfrmKongTiaoTouSuFenXi>()});
    windows.push_back({"service_s", std::make_unique<TfrmFuWuTouSuFenXi>()});
    for (Window &w : windows)
        complaintsWholeYear(*w.window, complaints::Dates);
    for (auto _ : state) {
        for (Window &w : windows) {
            QElapsedTimer timer;
            timer.start();
            if (!w.window->runQuery()) {
                state.SkipWithError("the query did not open");
                return;
            }
            w.seconds += timer.nsecsElapsed() / 1e9;
        }
    }
    for (Window &w : windows)
        state.counters[w.counter] = benchmark::Counter(w.seconds, benchmark::Counter::kAvgIterations);
    state.counters["comments"] = windows[0].window->section(QStringLiteral("comments"))->dataset().recordCount();
    state.counters["songs"] = windows[0].window->section(QStringLiteral("songs"))->dataset().recordCount();
}

void hostessComplaints(benchmark::State &state)
{
    staffComplaintVenue();
    TfrmQueryGongGuanTouSu window;
    window.filterBar()->setDates(QStringLiteral("begin"), LastDay.addDays(-364), {});
    window.filterBar()->setDates(QStringLiteral("end"), LastDay, {});
    for (auto _ : state) {
        if (!window.runQuery()) {
            state.SkipWithError("the query did not open");
            return;
        }
    }
    state.counters["persons"] = window.section(QStringLiteral("persons"))->dataset().recordCount();
    state.counters["complaints"] = window.section(QStringLiteral("complaints"))->dataset().recordCount();
}

// Registered at start-up beside the other staff-quality windows' entries.
const bool Registered = [] {
    benchmark::RegisterBenchmark("BM_StaffQualityWindows/complaints", complaintWindows)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StaffQualityWindows/hostess", hostessComplaints)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
