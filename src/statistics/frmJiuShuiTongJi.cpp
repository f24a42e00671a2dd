#include "statistics/frmJiuShuiTongJi.h"

#include "statistics/SpecialItemLists.h"
#include "statistics/WeekComparison.h"
#include "statistics/WeekSections.h"
#include "statistics/frmSpecialFoodSet.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/SqlQuote.h"

using namespace controls;

namespace {

const QString DateFilter = QStringLiteral("dtBeginDate");

struct WeekRankingChart
{
    QString name;  // the section (the chart's query)
    QString tab;   // where it stands
    int type;      // the special list
    TfrmJiuShuiTongJi::Ranking ranking;
    int weeksBack; // 0 this week, 1 last week
    QString title;
};

// In query order: list 0 before list 1, items before clerks, this week before last week.
QList<WeekRankingChart> rankingCharts()
{
    using R = TfrmJiuShuiTongJi::Ranking;
    const QString items = QStringLiteral("酒水销售数量排行");
    const QString clerks = QStringLiteral("订房人销售数量排行");
    QList<WeekRankingChart> charts;
    for (const auto &[type, list, prefix] : {std::tuple{0, QStringLiteral("高端酒水"), QStringLiteral("GDJS")},
                                             std::tuple{1, QStringLiteral("气氛道具"), QStringLiteral("QFDJ")}}) {
        for (const auto &[ranking, caption, key] : {std::tuple{R::Items, items, QStringLiteral("FoodSaleTop")},
                                                    std::tuple{R::Clerks, clerks, QStringLiteral("ReceiveSaleTop")}}) {
            for (const auto &[weeksBack, week, weekKey] : {std::tuple{0, QStringLiteral("本周"), QStringLiteral("BenZhou")},
                                                           std::tuple{1, QStringLiteral("上周"), QStringLiteral("ShangZhou")}}) {
                charts << WeekRankingChart{QStringLiteral("qryData%1_%2_%3").arg(prefix, key, weekKey),
                                           list + QStringLiteral(" · ") + caption + QStringLiteral(" · ") + week, type, ranking,
                                           weeksBack, caption + QStringLiteral("_") + week};
            }
        }
    }
    return charts;
}

QDate chosenMonday(const QueryFilterValues &values, int weeksBack)
{
    return ComparedWeeks::containing(values.begin(DateFilter)).monday.addDays(-7 * weeksBack);
}

void openFoodList(QueryWindow &owner, int type)
{
    TfrmSpecialFoodSet list(&owner);
    list.LoadSpecialFoods(type);
    RunModal(&list);
}

} // namespace

TfrmJiuShuiTongJi::TfrmJiuShuiTongJi(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    setObjectName(QStringLiteral("frmJiuShuiTongJi"));
    resize(1200, 760);
}

QString TfrmJiuShuiTongJi::rankingSql(int type, Ranking ranking, const QDate &monday)
{
    const bool items = ranking == Ranking::Items;
    QString sql = items ? QStringLiteral(" select FD.FD_No,FD.FD_Name as name,SUM(F_Quantity)saleCount from His_Folio F,His_Master MT,Food FD")
                        : QStringLiteral(" select C.C_No,C.C_Name as name,SUM(F_Quantity)saleCount from His_Folio F,His_Master MT,Food FD,Clerk C");
    sql += QStringLiteral(" Where F.MT_ID=MT.MT_ID AND F.FD_No=FD.FD_No");
    if (!items)
        sql += QStringLiteral(" And MT.MT_ReserveClerkNo=C.C_No");
    sql += QStringLiteral(" And F.F_Flag='N' And FD.FD_No in (select SF_FoodNo from SpecialFood where SF_FoodType=%1)").arg(type);
    sql += QStringLiteral(" And MT_Date between ") + db::sqlDate(monday) + QStringLiteral(" And ") + db::sqlDate(monday.addDays(6));
    sql += items ? QStringLiteral(" group by FD.FD_No,FD_Name") : QStringLiteral(" group by C_No,C_Name");
    sql += QStringLiteral(" having SUM(F_Quantity)>0 order by saleCount desc");
    return sql;
}

QueryWindowDescription TfrmJiuShuiTongJi::describe()
{
    QueryWindowDescription d;
    d.title = QStringLiteral("酒水统计");
    d.filters << QueryFilter::date(DateFilter, QStringLiteral("日期(代表本周):"), QueryFilter::businessDatePlus(-1));
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("返回");

    // The two weeks the rankings cover, shown above the charts.
    d.sections << WeekSections::weekLabels(DateFilter);

    for (const WeekRankingChart &chart : rankingCharts()) {
        QuerySection section = QuerySection::chartSection(
            chart.name,
            [chart](const QueryStepInput &input) {
                return rankingSql(chart.type, chart.ranking, chosenMonday(input.values, chart.weeksBack));
            },
            {QueryChart::Kind::Bar, chart.title, QStringLiteral("name"), {QStringLiteral("saleCount")}, {QStringLiteral("数量")},
             /*pointLabels*/ true, /*pointsPerPage*/ 5});
        section.title = chart.tab;
        section.place = QuerySection::Place::Tab;
        d.sections << section;
    }

    // The rankings read SpecialFood, which the venue schema does not hold: made when missing.
    d.openingSteps = {[](QueryWindow &window) {
        db::Connection *connection = window.context().connection;
        if (!connection)
            return;
        try {
            specials::ensureSpecialFoodTable(*connection);
        } catch (const std::exception &error) {
            ShowExceptionMessage(error);
        }
    }};

    QueryAction highEnd;
    highEnd.caption = QStringLiteral("高端酒水设置");
    highEnd.needsRow = false;
    highEnd.dateBoxes = QueryAction::DateBoxes::Unread; // a settings list, read without a date
    highEnd.run = [](QueryWindow &window) { openFoodList(window, specials::HighEndDrinks); };
    QueryAction props = highEnd;
    props.caption = QStringLiteral("气氛道具设置");
    props.run = [](QueryWindow &window) { openFoodList(window, specials::AtmosphereProps); };
    d.actions = {highEnd, props};
    return d;
}
