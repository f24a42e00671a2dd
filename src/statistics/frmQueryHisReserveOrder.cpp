#include "statistics/frmQueryHisReserveOrder.h"

#include "controls/QuerySectionView.h"
#include "core/DateUtils.h"
#include "statistics/AmountMode.h"
#include "statistics/ReserveOrderStatements.h"

#include <utility>

using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QueryStepInput;
using namespace statistics;
using namespace statistics::ReserveOrderStatements;

namespace {

Range reserveOrderRangeOf(const controls::QueryFilterValues &values)
{
    return {values.begin(TfrmQueryHisReserveOrder::dateFilter()).toString(QStringLiteral("yyyy-MM-dd")),
            values.end(TfrmQueryHisReserveOrder::dateFilter()).toString(QStringLiteral("yyyy-MM-dd")),
            summedAmount(values, TfrmQueryHisReserveOrder::amountFilter(), QStringLiteral("MT"))};
}

// Directors and managers: the clerk, then rooms and amount per credited part and in all.
controls::QueryColumns splitColumns()
{
    const QString rooms = QStringLiteral("房数");
    const QString amount = QStringLiteral("业绩额");
    controls::QueryColumns columns = controls::QueryColumns::fromDeclared(
        {GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("分组|订房人")).withWidth(100),
         GridColumn(QStringLiteral("BR_RC"), QStringLiteral("本人|") + rooms).withWidth(40),
         GridColumn(QStringLiteral("BR_JE"), QStringLiteral("本人|") + amount, QStringLiteral("0")).withWidth(75),
         GridColumn(QStringLiteral("MT_RC"), QStringLiteral("模特|") + rooms).withWidth(40),
         GridColumn(QStringLiteral("MT_JE"), QStringLiteral("模特|") + amount, QStringLiteral("0")).withWidth(75),
         GridColumn(QStringLiteral("GG_RC"), QStringLiteral("公关|") + rooms).withWidth(40),
         GridColumn(QStringLiteral("GG_JE"), QStringLiteral("公关|") + amount, QStringLiteral("0")).withWidth(75),
         GridColumn(QStringLiteral("DJ_RC"), QStringLiteral("DJ公主|") + rooms).withWidth(40),
         GridColumn(QStringLiteral("DJ_JE"), QStringLiteral("DJ公主|金额"), QStringLiteral("0")).withWidth(75),
         GridColumn(QStringLiteral("RC"), QStringLiteral("小计|") + rooms).withWidth(40),
         GridColumn(QStringLiteral("JE"), QStringLiteral("小计|") + amount, QStringLiteral("0")).withWidth(75),
         GridColumn(QStringLiteral("PJ"), QStringLiteral("小计|平均消费"), QStringLiteral("0")).withWidth(70)});
    columns.frozenColumns = 1;
    return columns;
}

controls::QueryColumns shortColumns(bool withPost)
{
    QList<GridColumn> columns{GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("订房人")).withWidth(100)};
    if (withPost)
        columns << GridColumn(QStringLiteral("DA_ZhiWu"), QStringLiteral("类别")).withWidth(45);
    columns << GridColumn(QStringLiteral("JE"), QStringLiteral("业绩额"), QStringLiteral("0")).withWidth(75)
            << GridColumn(QStringLiteral("RC"), QStringLiteral("订房数")).withWidth(45)
            << GridColumn(QStringLiteral("PJ"), QStringLiteral("平均消费"), QStringLiteral("0")).withWidth(60);
    return controls::QueryColumns::fromDeclared(columns);
}

QuerySection list(const QString &name, const QString &title, std::function<QString(const controls::QueryFilterValues &)> statement,
                  controls::QueryColumns columns, QuerySection::Place place)
{
    QuerySection section = QuerySection::grid(
        name, title, [statement = std::move(statement)](const QueryStepInput &input) { return statement(input.values); },
        std::move(columns));
    section.emptyText = QStringLiteral("无业绩排行");
    section.place = place;
    return section;
}

} // namespace

controls::QueryWindowDescription TfrmQueryHisReserveOrder::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("业绩排行");
    d.filters << QueryFilter::dateRange(
                     dateFilter(), QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                     [](const QDate &day) { return FirstDayOfMonth(day); }, [](const QDate &day) { return day; })
              << amountModeFilter(amountFilter(), QStringLiteral("金额模式"),
                                  {AmountMode::Consumption, AmountMode::Performance, AmountMode::Received}, AmountMode::Performance)
              << QueryFilter::radio(directorChoice(), QStringLiteral("业务总监排行"),
                                    {{QStringLiteral("总监本人"), QString()}, {QStringLiteral("包括业务经理"), QStringLiteral("1")}})
              << QueryFilter::radio(modelChoice(), QStringLiteral("摸特公关排行"),
                                    {{QStringLiteral("全部"), QString()}, {QStringLiteral("模特"), QStringLiteral("MT")},
                                     {QStringLiteral("公关"), QStringLiteral("GG")}})
              << QueryFilter::radio(otherChoice(), QStringLiteral("其他业绩排行"),
                                    {{QStringLiteral("DJ"), QStringLiteral("1")}, {QStringLiteral("公司"), QStringLiteral("0")},
                                     {QStringLiteral("其他"), QStringLiteral("5")}});
    d.queryCaption = QStringLiteral("Q.查询");
    d.exportCaption.clear();
    d.sections = {
        list(directorSection(), QStringLiteral("业务总监排行"),
             [](const controls::QueryFilterValues &values) {
                 return directors(reserveOrderRangeOf(values), values.index(directorChoice()) == 1);
             },
             splitColumns(), QuerySection::Place::Below),
        list(managerSection(), QStringLiteral("业务经理排行"),
             [](const controls::QueryFilterValues &values) { return managers(reserveOrderRangeOf(values)); }, splitColumns(),
             QuerySection::Place::Beside),
        list(modelSection(), QStringLiteral("摸特公关排行"),
             [](const controls::QueryFilterValues &values) {
                 const int index = values.index(modelChoice());
                 return models(reserveOrderRangeOf(values),
                               index == 1 ? HostessPost::Model : index == 2 ? HostessPost::PublicRelations : HostessPost::All);
             },
             shortColumns(true), QuerySection::Place::Beside),
        list(otherSection(), QStringLiteral("其他业绩排行"),
             [](const controls::QueryFilterValues &values) {
                 const int index = values.index(otherChoice());
                 return others(reserveOrderRangeOf(values),
                               index == 1 ? OtherClass::Company : index == 2 ? OtherClass::Other : OtherClass::Dj);
             },
             shortColumns(false), QuerySection::Place::Beside),
    };
    // Each list's own choice runs that list alone.
    for (const auto &[choice, section] : {std::pair{directorChoice(), directorSection()}, std::pair{modelChoice(), modelSection()},
                                          std::pair{otherChoice(), otherSection()}}) {
        d.filterTriggers << controls::FilterTrigger{choice, [section](controls::QueryWindow &window) {
                                                        static_cast<TfrmQueryHisReserveOrder &>(window).runList(section);
                                                    }};
    }
    d.keepRowsOnFailures(); // a failed query leaves the lists as they were
    return d;
}

TfrmQueryHisReserveOrder::TfrmQueryHisReserveOrder(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1260, 700);
}

void TfrmQueryHisReserveOrder::runList(const QString &name)
{
    if (controls::QuerySectionView *view = section(name))
        view->run(QueryStepInput{filterValues(), context(), nullptr});
}
