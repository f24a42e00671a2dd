#include "commission/frmQueryHuaDanDetail.h"

#include "controls/GroupedGridExport.h"
#include "controls/QuerySectionView.h"
#include "controls/QuerySql.h"
#include "core/DateUtils.h"
#include "db/Connection.h"
#include "db/ResultSet.h"
#include "db/SqlQuote.h"
#include "pickers/StaffLookupSource.h"

#include <memory>

using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;
using controls::QueryStepInput;

namespace {

const QString FlowerRight = QStringLiteral("(C.C_CanReceiveFlow=1)");
const QString OrderRight = QStringLiteral("(C.C_Rights_Room=1 Or C.C_Rights_Hall=1)");

// The kept choices of the two staff boxes whose numbers the statement reads.
struct Choices
{
    std::shared_ptr<pickers::StaffChoice> promoter = std::make_shared<pickers::StaffChoice>();
    std::shared_ptr<pickers::StaffChoice> inputClerk = std::make_shared<pickers::StaffChoice>();
};

QList<GridColumn> flowerOrderColumns()
{
    const QString sum = QStringLiteral("0");
    // The first column also holds the group rows' "部门(分组): <name>".
    return {GridColumn(QStringLiteral("MT_ID"), QStringLiteral("主单号")).withWidth(180),
            GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号")).withWidth(60),
            GridColumn(QStringLiteral("F_CXMT_No"), QStringLiteral("模特号")).withWidth(60),
            GridColumn(QStringLiteral("F_CXMT_Name"), QStringLiteral("艺名")).withWidth(70),
            GridColumn(QStringLiteral("F_FoodName"), QStringLiteral("花单点跳")).withWidth(90),
            GridColumn(QStringLiteral("F_Quantity"), QStringLiteral("数量")).withSum(sum).withWidth(50),
            GridColumn(QStringLiteral("F_Money"), QStringLiteral("金额")).withSum(sum).withWidth(70),
            GridColumn(QStringLiteral("F_HDTC_CuXiaoBenRen"), QStringLiteral("本人")).withSum(sum).withWidth(60),
            GridColumn(QStringLiteral("F_HDTC_GongSi"), QStringLiteral("公司")).withSum(sum).withWidth(60),
            GridColumn(QStringLiteral("F_HDTC_LingDui"), QStringLiteral("领队")).withSum(sum).withWidth(60),
            GridColumn(QStringLiteral("F_HDTC_DingFangRen"), QStringLiteral("订房人")).withSum(sum).withWidth(60),
            GridColumn(QStringLiteral("F_InputClerk"), QStringLiteral("点单人")).withWidth(70),
            GridColumn(QStringLiteral("F_InputTime"), QStringLiteral("点单时间")).withWidth(130),
            GridColumn(QStringLiteral("F_SettleClerk"), QStringLiteral("结账人")).withWidth(70),
            GridColumn(QStringLiteral("F_SettleDateTime"), QStringLiteral("结账时间")).withWidth(130),
            GridColumn(QStringLiteral("RNote"), QStringLiteral("备注")).withWidth(40)};
}

// The flower lines of one pair of bill tables, netted or as stored.
QString linesOf(const QString &master, const QString &folio, const QString &dates, bool withReturns)
{
    const QString quantity = withReturns ? QStringLiteral("F.F_Quantity") : QStringLiteral("(F.F_Quantity-IsNull(F.F_ReturnedQuantity,0))");
    const QString note = withReturns ? QStringLiteral("(case when F.F_Quantity<0 then N'退' else N'' end)") : QStringLiteral("N''");
    return QStringLiteral("Select BM.BM_Name, DA.DA_BuMenBianHao, MT.MT_ID, MT.R_No, F.F_CXMT_No, F.F_CXMT_Name, F.F_FoodName, "
                          "%1 F_Quantity, %1*F.F_Price F_Money, F.F_HDTC_CuXiaoBenRen, F.F_HDTC_GongSi, F.F_HDTC_LingDui, "
                          "F.F_HDTC_DingFangRen, F.F_InputClerkNo, F.F_InputClerk, CONVERT(varchar(100), F.F_InputTime, 24) InputTime, "
                          "F.F_InputTime, F.F_SettleClerkNo, F.F_SettleClerk, CONVERT(varchar(100), F.F_SettleDateTime, 24) SettleTime, "
                          "F.F_SettleDateTime, %2 RNote "
                          "From %3 MT Inner Join %4 F On MT.MT_ID=F.MT_ID Inner Join RS_DangAn DA On F.F_CXMT_No=DA.DA_ID "
                          "Inner Join RS_BuMen BM On DA.DA_BuMenBianHao=BM.BM_No "
                          "Where (F.F_FlowerFlag=1) And (F.F_Flag='N')%5%6")
        .arg(quantity, note, master, folio, dates, withReturns ? QString() : QStringLiteral(" And (%1>0)").arg(quantity));
}

// The number a staff box stands for; a name that is nobody's is refused rather than asking for
// everyone.
QString staffNumberOf(const controls::QueryFilterValues &values, const QString &filter, const QString &caption,
                      const controls::QueryContext &context, const pickers::StaffChoice &choice, const QString &right)
{
    const QString name = values.text(filter);
    if (name.isEmpty())
        return QString();
    const QString number = pickers::staffNumber(context.connection, name, choice, right);
    if (number.isEmpty())
        throw controls::QueryInputError(QStringLiteral("%1\"%2\"不在员工列表中，请从列表中选择或按\"...\"选择。").arg(caption, name));
    return number;
}

QString orderLineStatement(const QueryStepInput &input, const Choices &choices)
{
    const controls::QueryFilterValues &values = input.values;
    QString dates;
    const QDate begin = values.begin(TfrmQueryHuaDanDetail::dateFilter());
    const QDate end = values.end(TfrmQueryHuaDanDetail::dateFilter());
    if (begin.isValid())
        dates += QStringLiteral(" And (MT.MT_Date>=%1)").arg(db::sqlQuote(begin.toString(QStringLiteral("yyyy-MM-dd"))));
    if (end.isValid())
        dates += QStringLiteral(" And (MT.MT_Date<=%1)").arg(db::sqlQuote(end.toString(QStringLiteral("yyyy-MM-dd"))));
    const bool withReturns = values.index(TfrmQueryHuaDanDetail::returnsFilter()) == 1;

    QString filter = QStringLiteral(" Where (L.F_Quantity<>0)");
    const QString department = values.code(TfrmQueryHuaDanDetail::departmentFilter());
    if (!department.isEmpty())
        filter += QStringLiteral(" And (Left(L.DA_BuMenBianHao,%1)=%2)").arg(department.size()).arg(db::sqlQuote(department));
    const QString inputClerk = staffNumberOf(values, TfrmQueryHuaDanDetail::inputClerkFilter(), QStringLiteral("落单人"),
                                             input.context, *choices.inputClerk, OrderRight);
    if (!inputClerk.isEmpty())
        filter += QStringLiteral(" And (L.F_InputClerkNo=%1)").arg(db::sqlQuote(inputClerk));
    const QString settleClerk = values.value(TfrmQueryHuaDanDetail::settleClerkFilter()).text.trimmed();
    if (!settleClerk.isEmpty())
        filter += QStringLiteral(" And (L.F_SettleClerk=%1)").arg(controls::sqlNText(settleClerk));
    // The promoters are listed whatever their status: a name typed is looked up among them all.
    const QString promoter = values.text(TfrmQueryHuaDanDetail::promoterFilter());
    if (!promoter.isEmpty()) {
        QString number = promoter == choices.promoter->name.trimmed() ? choices.promoter->number : QString();
        if (number.isEmpty()) {
            const db::ResultSet found = input.context.connection->query(
                QStringLiteral("Select DA.DA_ID From RS_DangAn DA Inner Join Clerk C On DA.DA_ID=C.C_No Where %1 And (DA.DA_XingMing=%2) "
                               "Order By DA.DA_XingMingPinYin")
                    .arg(FlowerRight, controls::sqlNText(promoter)));
            if (found.rowCount() == 0)
                throw controls::QueryInputError(
                    QStringLiteral("促销人\"%1\"不在员工列表中，请从列表中选择或按\"...\"选择。").arg(promoter));
            number = found.at(0, 0).toString().trimmed();
        }
        filter += QStringLiteral(" And (L.F_CXMT_No=%1)").arg(db::sqlQuote(number));
    }
    filter += QStringLiteral(" And ")
            + values.timeWindow(TfrmQueryHuaDanDetail::inputTimeFilter(), QStringLiteral("请输入正确的落单时间始和落单时间止(时:分:秒)。"))
                  .sqlCondition(QStringLiteral("L.InputTime"));
    filter += QStringLiteral(" And ")
            + values.timeWindow(TfrmQueryHuaDanDetail::settleTimeFilter(), QStringLiteral("请输入正确的收款时间始和收款时间止(时:分:秒)。"))
                  .sqlCondition(QStringLiteral("L.SettleTime"));
    return QStringLiteral("Select L.* From (%1 UNION ALL %2) L%3")
        .arg(linesOf(QStringLiteral("Master"), QStringLiteral("Folio"), dates, withReturns),
             linesOf(QStringLiteral("His_Master"), QStringLiteral("His_Folio"), dates, withReturns), filter);
}

} // namespace

controls::QueryWindowDescription TfrmQueryHuaDanDetail::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("历史落单查询");
    const Choices choices;
    pickers::StaffLookup promoters;
    promoters.right = FlowerRight;
    promoters.pickerCondition = QStringLiteral(" And (C_CanReceiveFlow=1) ");
    promoters.choice = choices.promoter;
    controls::LookupSource promoterSource = pickers::staffLookupSource(promoters);
    // Every hostess who takes flowers, whatever her status.
    promoterSource.sql = {QStringLiteral("Select DA.DA_ID,DA.DA_XingMingPinYin,DA.Da_XingMing From RS_DangAn Da,Clerk C "
                                         "Where (DA.DA_ID=C.C_No) And %1 Order By DA.DA_XingMingPinYin")
                              .arg(FlowerRight)};
    pickers::StaffLookup inputClerks;
    inputClerks.right = OrderRight;
    inputClerks.pickerCondition = QStringLiteral(" And (C_Rights_Room=1 Or C_Rights_Hall=1) ");
    inputClerks.choice = choices.inputClerk;
    QueryFilter cashiers = QueryFilter::editableList(settleClerkFilter(), QStringLiteral("收款人:"), {},
                                                     QStringLiteral("Select CO_ClerkName, CO_ClerkName From CashOperater"));
    cashiers.initialIndex = -1; // empty: every cashier

    d.filters << QueryFilter::dateRange(
                     dateFilter(), QStringLiteral("开始日期:"), QStringLiteral("结束日期:"),
                     [](const QDate &business) { return FirstDayOfMonth(business); }, QueryFilter::businessDatePlus(0))
              << QueryFilter::departmentList(departmentFilter(), QStringLiteral("部门(分组):"), QStringLiteral("<全部>"))
              << cashiers << QueryFilter::lookupBox(promoterFilter(), QStringLiteral("促销人:"), promoterSource)
              << QueryFilter::lookupBox(inputClerkFilter(), QStringLiteral("落单人:"), pickers::staffLookupSource(inputClerks))
              << QueryFilter::timeWindow(inputTimeFilter(), QStringLiteral("落单时间始"), QStringLiteral("落单时间止"))
              << QueryFilter::timeWindow(settleTimeFilter(), QStringLiteral("收款时间始"), QStringLiteral("收款时间止"))
              << QueryFilter::check(returnsFilter(), QStringLiteral("显示退单"));
    d.exportCaption.clear(); // the grouped grid has its own export below

    QuerySection grid = QuerySection::grid(
        gridSection(), QStringLiteral("落单明细"), [choices](const QueryStepInput &input) { return orderLineStatement(input, choices); },
        controls::QueryColumns::fromDeclared(flowerOrderColumns()));
    grid.groupFields = {QStringLiteral("BM_Name")};
    grid.groupCaptions = {QStringLiteral("部门(分组)")};
    grid.emptyText = QStringLiteral("无落单明细数据");
    d.sections = {grid};

    controls::QueryAction exportAction;
    exportAction.caption = QStringLiteral("&O.导出");
    exportAction.needsRow = false;
    exportAction.dateBoxes = controls::QueryAction::DateBoxes::Unread; // writes the rows shown
    exportAction.run = [](controls::QueryWindow &window) { GroupedGridExportToXls(window.section(gridSection())->groupedGrid()); };
    d.actions << exportAction;
    return d;
}

TfrmQueryHuaDanDetail::TfrmQueryHuaDanDetail(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1200, 700);
}
