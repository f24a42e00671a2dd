#include "commission/DiamondFilters.h"

#include "controls/QueryWindowDescription.h"
#include "core/DateUtils.h"

namespace DiamondFilters {

controls::QueryFilter items(const QString &name)
{
    return controls::QueryFilter::fixedList(name, QStringLiteral("钻石分类:"), {{QStringLiteral("<全部>"), QString()}},
                                            QStringLiteral("Select FD_Name, FD_No From Food Where (FD_DianZuanFlag=1) And (FD_IfUsed=1)"));
}

controls::QueryFilter dates(const QString &name)
{
    return controls::QueryFilter::dateRange(
        name, QStringLiteral("开始日期:"), QStringLiteral("结束日期:"), [](const QDate &business) { return FirstDayOfMonth(business); },
        controls::QueryFilter::businessDatePlus(0));
}

controls::QueryFilter count(const QString &name)
{
    return controls::QueryFilter::number(name, QStringLiteral("显示数量"), 0, 9999, 10);
}

controls::QuerySection chart(const QString &name, controls::QueryChart chart, const QString &countFilter)
{
    chart.kind = controls::QueryChart::Kind::Bar;
    chart.pointsPerPage = 10;
    chart.pointsPerPageFilter = countFilter;
    chart.pointLabels = true;
    controls::QuerySection section = controls::QuerySection::chartSection(name, {}, chart);
    section.title = QStringLiteral("图像统计");
    section.chartOf = controls::QuerySection::windowGrid();
    section.place = controls::QuerySection::Place::Below;
    return section;
}

} // namespace DiamondFilters
