#include "staff/frmTouSuFenXi.h"

using controls::QuerySection;

namespace complaints {

QString roomSection(int counter)
{
    return QStringLiteral("rooms%1").arg(counter + 1);
}

controls::QueryWindowDescription describeAnalysis(const ComplaintKind &kind)
{
    controls::QueryWindowDescription d;
    d.title = kind.caption;
    d.filters << dateFilter();
    d.exportCaption.clear();
    d.sections << totalsChart(QStringLiteral("totals"), kind, kind.totalsCaptions, kind.caption);

    // The room charts two a row, each with its page buttons.
    for (int c = 0; c < kind.counters.size(); ++c) {
        controls::QueryChart chart;
        chart.kind = controls::QueryChart::Kind::Bar;
        chart.title = kind.roomCaptions[c];
        chart.labelField = QStringLiteral("FT_RoomNo");
        chart.valueFields = {QStringLiteral("TSCount")};
        chart.seriesTitles = {kind.roomCaptions[c]};
        chart.pointLabels = true;
        chart.pointsPerPage = RoomsPerPage;
        QuerySection rooms = QuerySection::chartSection(
            roomSection(c),
            [counter = kind.counters[c]](const controls::QueryStepInput &input) { return roomsSql(counter, reportDates(input.values)); },
            chart);
        if (c % 2 == 1)
            rooms.nextTo = roomSection(c - 1);
        d.sections << rooms;
    }
    return d;
}

} // namespace complaints

TfrmYinXiangTouSuFenXi::TfrmYinXiangTouSuFenXi(QWidget *parent)
    : QueryWindow(complaints::describeAnalysis(complaints::sound()), parent)
{
    resize(1000, 760);
}

TfrmDianNaoTouSuFenXi::TfrmDianNaoTouSuFenXi(QWidget *parent)
    : QueryWindow(complaints::describeAnalysis(complaints::computer()), parent)
{
    resize(1000, 760);
}

TfrmKongTiaoTouSuFenXi::TfrmKongTiaoTouSuFenXi(QWidget *parent)
    : QueryWindow(complaints::describeAnalysis(complaints::airConditioning()), parent)
{
    resize(1000, 760);
}

TfrmFuWuTouSuFenXi::TfrmFuWuTouSuFenXi(QWidget *parent)
    : QueryWindow(complaints::describeAnalysis(complaints::service()), parent)
{
    resize(1000, 760);
}
