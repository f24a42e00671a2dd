#include "staff/frmFuWuTouSuHuiZong.h"

#include "staff/ComplaintKinds.h"
#include "staff/TypedDateBounds.h"

using controls::GridColumn;
using controls::QuerySection;

namespace {

const QString Comments = QStringLiteral("comments");
const QString Songs = QStringLiteral("songs");
const QString NoRows = QStringLiteral("无新歌上报");

} // namespace

TfrmFuWuTouSuHuiZong::TfrmFuWuTouSuHuiZong(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1000, 760);
}

QString TfrmFuWuTouSuHuiZong::totalsSection(int kind)
{
    return QStringLiteral("totals%1").arg(kind);
}

QString TfrmFuWuTouSuHuiZong::commentsSql(const QString &dates)
{
    // The report dates come as " where …": the comment conditions go after them.
    const QString comments = QStringLiteral("(FT_Other Is Not Null) And (FT_Other<>'')");
    return QStringLiteral("Select T.FT_Date,T.FT_RoomNo,D.Da_XingMing,T.FT_Other From TS_FuWuTouSu T"
                          " Inner Join RS_DangAn D On T.FT_ClerkNo=D.DA_ID")
           + (dates.isEmpty() ? QStringLiteral(" where ") + comments : dates + QStringLiteral(" And ") + comments)
           + QStringLiteral(" Order By T.FT_Date");
}

QString TfrmFuWuTouSuHuiZong::songsSql(const controls::QueryFilterValues &values)
{
    const QString bounds = staff_dates::boundsCondition(
        QStringLiteral("TAS_Date"), staff_dates::typedDate(values, complaints::Dates, false, QStringLiteral("日期(始)")),
        staff_dates::typedDate(values, complaints::Dates, true, QStringLiteral("日期(止)")));
    return QStringLiteral("Select TAS_SongName,TAS_Singer,Count(TAS_ID) TSCount From TS_AskSong Where (1=1)") + bounds
           + QStringLiteral(" Group By TAS_SongName,TAS_Singer Order By TSCount Desc,TAS_SongName,TAS_Singer");
}

controls::QueryWindowDescription TfrmFuWuTouSuHuiZong::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("服务投诉汇总");
    d.filters << complaints::dateFilter();
    d.exportCaption.clear();

    // Four charts, two a row.
    for (int k = 0; k < complaints::kinds().size(); ++k) {
        const complaints::ComplaintKind &kind = complaints::kinds()[k];
        QuerySection chart = complaints::totalsChart(totalsSection(k), kind, kind.summaryCaptions, kind.summaryTitle);
        if (k % 2 == 1)
            chart.nextTo = totalsSection(k - 1);
        d.sections << chart;
    }

    // Read quietly: comments that cannot be read leave the songs unread and empty.
    QuerySection comments = QuerySection::grid(
        Comments, QStringLiteral("意见反馈"),
        [](const controls::QueryStepInput &input) { return commentsSql(complaints::reportDates(input.values)); },
        controls::QueryColumns::fromDeclared({GridColumn(QStringLiteral("FT_Date"), QStringLiteral("日期"), QStringLiteral("yyyy-MM-dd")).withWidth(80),
                                              GridColumn(QStringLiteral("FT_RoomNo"), QStringLiteral("包房号")).withWidth(60),
                                              GridColumn(QStringLiteral("Da_XingMing"), QStringLiteral("上报DJ")).withWidth(70),
                                              GridColumn(QStringLiteral("FT_Other"), QStringLiteral("意见")).withWidth(220)}));
    comments.failure = QuerySection::Failure::Quiet;
    comments.emptyText = NoRows;
    d.sections << comments;

    QuerySection comment = QuerySection::memo(QStringLiteral("comment"), QStringLiteral("意见"), Comments, QStringLiteral("FT_Other"));
    comment.nextTo = Comments;
    d.sections << comment;

    QuerySection songs = QuerySection::grid(
        Songs, QStringLiteral("少歌上报"), [](const controls::QueryStepInput &input) { return songsSql(input.values); },
        controls::QueryColumns::fromDeclared({GridColumn(QStringLiteral("TAS_SongName"), QStringLiteral("歌名")).withWidth(140),
                                              GridColumn(QStringLiteral("TAS_Singer"), QStringLiteral("歌星")).withWidth(80),
                                              GridColumn(QStringLiteral("TSCount"), QStringLiteral("次数"), QStringLiteral("0")).withWidth(48)}));
    songs.emptyText = NoRows;
    songs.emptiedWhenStopped = true;
    songs.nextTo = Comments;
    d.sections << songs;
    return d;
}
