#include "storedwine/QueryTurnedStoreWinefrm.h"

#include "controls/BandedResultGrid.h"
#include "controls/QuerySectionView.h"
#include "controls/ResultGridActions.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "storedwine/StoredWineFilters.h"

#include <QDate>

using controls::GridColumn;
using controls::QuerySection;

TfrmQueryTurnedStoreWine::TfrmQueryTurnedStoreWine(QWidget *parent)
    : QueryWindow(describe(), parent)
{
}

QString TfrmQueryTurnedStoreWine::datesSql()
{
    return QStringLiteral("Select Distinct SW_TurnedDate  from StoredWine Where (Not (SW_TurnedDate Is Null Or "
                          "SW_TurnedDate='')) Order By SW_TurnedDate Desc");
}

QString TfrmQueryTurnedStoreWine::linesSql(const QDate &turnedDate)
{
    return QStringLiteral("Select SWM.SWM_No, SWM.SWM_GuestName, SWM.SWM_TelNo, FD.FD_Name, ") + storedwine::bottleWordSql() +
           QStringLiteral(" As OpenFlag, (Case When IsNull(SW.SW_ResumeExchangeQuantity,0)>0 Then SW.SW_ResumeExchangeQuantity "
                          "Else IsNull(SW.SW_Quantity,0) End)+IsNull(SW.SW_SpareQuantity,0) As SW_Quantity, SW.SW_StoreDate, "
                          "SW.SW_StoreRoomNo, SW.SW_EndDate, SW.SW_StoreClerk, SW.SW_TurnedDate, PS.PFS_Name As SavePrintSetName\n"
                          "From StoredWine SW Inner Join Food FD On SW.FD_No=FD.FD_No "
                          "Inner Join StoredWineMain SWM On SW.SWM_No=SWM.SWM_No "
                          "Left Outer Join PrintFoodSet PS On SW.SW_StorePrintSetNo=PS.PFS_No\n"
                          "Where (SW.SW_TurnedStore=1) And (SW.SW_TurnedDate=") +
           db::sqlDate(turnedDate) + QStringLiteral(")\nOrder By SWM.SWM_No, SW.SW_ID");
}

controls::QueryWindowDescription TfrmQueryTurnedStoreWine::describe()
{
    const QString date = QStringLiteral("yyyy-MM-dd");
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("充公存酒查询");
    d.queryCaption.clear();
    d.exportCaption.clear();

    QuerySection dates = QuerySection::grid(
        datesSection(), QStringLiteral("&Q.存酒登记卡"), [](const controls::QueryStepInput &) { return datesSql(); },
        controls::QueryColumns::fromDeclared({GridColumn(QStringLiteral("SW_TurnedDate"), QStringLiteral("充公日期"), date).withWidth(100)}));
    dates.runsOn = QuerySection::OnOpen;
    dates.emptyText = QStringLiteral("无充公信息");

    QuerySection lines = QuerySection::grid(
        linesSection(), QStringLiteral("充公明细"),
        [](const controls::QueryStepInput &input) {
            return linesSql(input.row->fieldByName(QStringLiteral("SW_TurnedDate")).asDate());
        },
        controls::QueryColumns::fromDeclared({
            GridColumn(QStringLiteral("SWM_No"), QStringLiteral("酒卡号")).withWidth(80),
            GridColumn(QStringLiteral("SWM_GuestName"), QStringLiteral("客人")).withWidth(70),
            GridColumn(QStringLiteral("SWM_TelNo"), QStringLiteral("联系电话")).withWidth(90),
            GridColumn(QStringLiteral("FD_Name"), QStringLiteral("存酒项目")).withWidth(120),
            GridColumn(QStringLiteral("OpenFlag"), QStringLiteral("开封")).withWidth(40),
            GridColumn(QStringLiteral("SW_Quantity"), QStringLiteral("存量"), QStringLiteral("0.0")).withWidth(50).withSum(QStringLiteral("0.0")),
            GridColumn(QStringLiteral("SW_StoreDate"), QStringLiteral("存酒日期"), date).withWidth(80),
            GridColumn(QStringLiteral("SW_StoreRoomNo"), QStringLiteral("存酒房台")).withWidth(60),
            GridColumn(QStringLiteral("SW_EndDate"), QStringLiteral("到期日期"), date).withWidth(80),
            GridColumn(QStringLiteral("SW_StoreClerk"), QStringLiteral("存酒员工")).withWidth(60),
            GridColumn(QStringLiteral("SW_TurnedDate"), QStringLiteral("充公日期"), date).withWidth(80),
            GridColumn(QStringLiteral("SavePrintSetName"), QStringLiteral("存酒吧台")).withWidth(70),
        }));
    lines.follows = datesSection();
    lines.emptyText = QStringLiteral("无充公记录");
    lines.nextTo = datesSection();
    d.sections = {dates, lines};

    // The export writes the lines of the date shown.
    controls::QueryAction exportLines;
    exportLines.caption = QStringLiteral("&D.导出");
    exportLines.needsRow = false;
    exportLines.run = [](controls::QueryWindow &window) {
        controls::QuerySectionView *view = window.section(linesSection());
        if (view && view->grid() && view->dataset().isActive())
            GridEhExportToXls(view->grid());
    };
    d.actions << exportLines;
    return d;
}
