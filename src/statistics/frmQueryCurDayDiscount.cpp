#include "statistics/frmQueryCurDayDiscount.h"

#include "statistics/ManagerGiftFilters.h"
#include "statistics/ManagerGiftStatements.h"

using controls::GridColumn;
using controls::QuerySection;

namespace {

// Every member of staff in service may have granted a discount.
const char kDiscountersSql[] = "Select DA_ID,DA_XingMing,DA_BuMenBianHao From RS_DangAn"
                               " Where (DA_RenShiZhuangTai=0) Order By DA_ID";

QList<GridColumn> discountColumns()
{
    return {GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号")),
            GridColumn(QStringLiteral("MT_DisRate"), QStringLiteral("折扣率")),
            GridColumn(QStringLiteral("MT_DisMoney"), QStringLiteral("折扣金额"), QStringLiteral("0")).withSum(QStringLiteral("0")),
            GridColumn(QStringLiteral("MT_DiscountClerkName"), QStringLiteral("折扣经理"))};
}

} // namespace

controls::QueryWindowDescription TfrmQueryCurDayDiscount::describe()
{
    using namespace ManagerGiftFilters;
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("经理折扣查询");
    d.filters << roomKindRadio(false).runningQueryOnChange();
    d.sideTree = departmentStaffTree(QLatin1String(kDiscountersSql), QStringLiteral("MT.MT_DiscountClerkNo"));
    d.statement = [](const controls::QueryFilterValues &values, const controls::QueryContext &) {
        return ManagerGiftStatements::currentDiscounts(values.code(RoomKind), values.value(Staff).condition);
    };
    d.columns = controls::QueryColumns::fromDeclared(discountColumns());
    d.gridTitle = QStringLiteral("本日折扣一览");
    // The venue's own wording for an empty discount list.
    d.emptyText = QStringLiteral("无赠送明细");
    d.keyField = QStringLiteral("MT_ID");
    d.queryOnOpen = true;
    d.queryCaption.clear(); // the tree and the room kinds ask
    d.exportCaption.clear();

    QuerySection ranking = QuerySection::chartSection(
        QStringLiteral("ranking"),
        [](const controls::QueryStepInput &input) { return ManagerGiftStatements::currentDiscountRanking(input.values.code(RoomKind)); },
        {controls::QueryChart::Kind::Bar, QStringLiteral("经理折扣排行"), QStringLiteral("MT_DiscountClerkName"),
         {QStringLiteral("DisMoney")}, {QStringLiteral("折扣金额")}, /*pointLabels*/ true, /*pointsPerPage*/ 10});
    ranking.place = QuerySection::Place::Below;
    d.sections = {ranking};
    return d;
}

TfrmQueryCurDayDiscount::TfrmQueryCurDayDiscount(QWidget *parent)
    : QueryWindow(describe(), parent)
{
}
