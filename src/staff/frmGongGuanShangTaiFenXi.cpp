#include "staff/frmGongGuanShangTaiFenXi.h"

#include "controls/FilterKeys.h"
#include "controls/QuerySql.h"
#include "controls/QuerySectionView.h"
#include "core/DateUtils.h"
#include "core/ReportComponent.h"
#include "core/ReportDesign.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "personnel/PersonnelStatistics.h"
#include "personnel/StaffPhoto.h"
#include "staff/StaffQueryParts.h"

#include <QButtonGroup>
#include <QPushButton>

using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;

namespace {

using filter_keys::Dates;
using filter_keys::Plan;
using filter_keys::StaffNumber;
const QString RankBy = QStringLiteral("rankBy");
const QString AmountMode = QStringLiteral("amountMode");
const QString Groups = QStringLiteral("groups");
const QString Ranking = QStringLiteral("ranking");

QString planCondition(const QString &planId)
{
    return planId.isEmpty() ? QString() : QStringLiteral(" And (DA.GGTMP_ID=%1)").arg(planId.toInt());
}

TfrmGongGuanShangTaiFenXi::Filters filtersOf(const controls::QueryFilterValues &values)
{
    TfrmGongGuanShangTaiFenXi::Filters filters;
    filters.begin = values.begin(Dates);
    filters.end = values.end(Dates);
    filters.planId = values.code(Plan);
    filters.staffNumber = values.text(StaffNumber);
    if (!values.code(AmountMode).isEmpty())
        filters.amount = values.code(AmountMode);
    filters.finesFromCard = Sysset && Sysset->ModelTicketMode != 0;
    return filters;
}

bool withinGroup(const controls::QueryFilterValues &values)
{
    return values.index(RankBy) == 1;
}

GridColumn count(const char *field, const char *caption, int width = 48)
{
    return GridColumn(QLatin1String(field), QString::fromUtf8(caption), QStringLiteral("0")).withWidth(width);
}

} // namespace

int TfrmGongGuanShangTaiFenXi::rateDays(const QDate &begin, const QDate &end)
{
    const qint64 days = begin.daysTo(end) + 1;
    return days > 0 ? int(days) : 30;
}

QString TfrmGongGuanShangTaiFenXi::groupSql(const Filters &filters)
{
    const auto tablesOf = [&](const QString &condition) {
        return QStringLiteral("Select DA.DA_BuMenBianHao G,Count(GGD.GGD_ID) N From GongGuanDetail GGD Inner Join RS_DangAn DA On "
                              "GGD.GGD_DangAnID=DA.DA_ID Where GGD.GGD_State In (1,2) And GGD.GGD_CancelFlag=0 And GGD.GGD_TicketMoney>=0 And ")
               + controls::sqlDateBetween(QStringLiteral("GGD.GGD_TheDate"), filters.begin, filters.end) + condition
               + QStringLiteral(" Group By DA.DA_BuMenBianHao");
    };
    return QStringLiteral("Select BM.BM_No,BM.BM_Name FenZu,IsNull(Y.N,0) YiTai,IsNull(E.N,0) ErTai,T.N TaiPiao From RS_BuMen BM Inner Join (")
           + tablesOf(planCondition(filters.planId)) + QStringLiteral(" Having Count(GGD.GGD_ID)>0) T On T.G=BM.BM_No Left Join (")
           + tablesOf(QStringLiteral(" And GGD.GGD_Times=1")) + QStringLiteral(") Y On Y.G=BM.BM_No Left Join (")
           + tablesOf(QStringLiteral(" And GGD.GGD_Times>1")) + QStringLiteral(") E On E.G=BM.BM_No Order By BM.BM_No");
}

QString TfrmGongGuanShangTaiFenXi::rankingSql(const Filters &filters, const std::optional<QString> &groupNo)
{
    personnel_statistics::FigureRules rules;
    rules.begin = filters.begin;
    rules.end = filters.end;
    rules.amount = filters.amount;
    rules.billCondition = personnel_statistics::countedBillStates();
    rules.finesFromCard = filters.finesFromCard;
    const QString days = QString::number(rateDays(filters.begin, filters.end), 'f', 1);
    QString sql = QStringLiteral("Select DA.DA_ID,DA.DA_YuanGongBianHao,DA.DA_XingMing,BM.BM_No,BM.BM_Name,")
                  + personnel_statistics::figureColumns()
                  + QStringLiteral(",Cast(IsNull(CQ.CQCS,0) As float)/%1*100 ChuQinLv,Case When IsNull(CQ.CQCS,0)=0 Then Cast(0 As float) "
                                   "Else Cast(IsNull(ST.STCS1,0)+IsNull(ST.STCS2,0) As float)/CQ.CQCS*100 End ShangTaiLv"
                                   " From RS_DangAn DA Inner Join RS_BuMen BM On BM.BM_No=DA.DA_BuMenBianHao")
                        .arg(days)
                  + personnel_statistics::figureJoins(rules) + QStringLiteral(" Where (DA.DA_YuanGongFenLei=2)")
                  + planCondition(filters.planId);
    if (!filters.staffNumber.isEmpty())
        sql += QStringLiteral(" And (DA.DA_YuanGongBianHao=%1)").arg(db::sqlQuote(filters.staffNumber));
    if (groupNo && groupNo->isEmpty())
        sql += QStringLiteral(" And (1=0)");
    else if (groupNo)
        sql += QStringLiteral(" And (DA.DA_BuMenBianHao=%1)").arg(db::sqlQuote(*groupNo));
    return sql + QStringLiteral(" Order By IsNull(ST.STCS1,0) Desc");
}

QString TfrmGongGuanShangTaiFenXi::stageRecordsSql(const QString &staffId, const QDate &begin, const QDate &end)
{
    const QString engaged = QStringLiteral("GGD.GGD_State In (1,2) And GGD.GGD_CancelFlag=0");
    return QStringLiteral("Select GGD.GGD_TheDate,DA.DA_YuanGongBianHao,DA.DA_XingMing,GGD.GGD_RoomNo,GGD.GGD_BeginDateTime,"
                          "GGD.GGD_EndDateTime,GGD.GGD_LeaderName,IsNull(M.MT_ReserveClerk,'')+IsNull(FR.DA_ZhiWu,'') ReserveClerk,"
                          "Case When ")
           + engaged + QStringLiteral(" And GGD.GGD_Times=1 Then 1 Else 0 End STCS1,Case When ") + engaged
           + QStringLiteral(" And GGD.GGD_Times>1 Then 1 Else 0 End STCS2,IsNull(GGD.GGD_Descript,'')+Case When "
                            "IsNull(GGD.ggd_freeticketReason,'')='' Then '' Else '['+GGD.ggd_freeticketReason+']' End Remark"
                            " From GongGuanDetail GGD Inner Join RS_DangAn DA On DA.DA_ID=GGD.GGD_DangAnID"
                            " Left Join RS_BuMen BM On BM.BM_No=DA.DA_BuMenBianHao"
                            " Left Join (Select MT_ID,MT_ReserveClerk,MT_RewardClerkNo From His_Master Where ")
           + controls::sqlDateBetween(QStringLiteral("MT_Date"), begin, end)
           + QStringLiteral(" Union All Select MT_ID,MT_ReserveClerk,MT_RewardClerkNo From Master) M On M.MT_ID=GGD.GGD_MasterID"
                            " Left Join RS_DangAn FR On FR.DA_ID=M.MT_RewardClerkNo Where DA.DA_ID=")
           + db::sqlQuote(staffId) + QStringLiteral(" And ") + controls::sqlDateBetween(QStringLiteral("GGD.GGD_TheDate"), begin, end)
           + QStringLiteral(" Order By GGD.GGD_TheDate");
}

controls::QueryWindowDescription TfrmGongGuanShangTaiFenXi::describe(const RankedGroup &group)
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("公关上台统计");
    d.filters << QueryFilter::dateRange(
                     Dates, QStringLiteral("日期(始):"), QStringLiteral("日期(止):"),
                     [](const QDate &) { return FirstDayOfMonth(WorkstationToday()); }, [](const QDate &) { return WorkstationToday(); })
              << QueryFilter::fixedList(Plan, QStringLiteral("台票方案:"), {{QStringLiteral("(全部)"), QString()}},
                                        QStringLiteral("Select GGTMP_Name,GGTMP_ID From GongGuanTicketMoneyPlan "))
              << QueryFilter::text(StaffNumber, QStringLiteral("员工编号:"))
              << QueryFilter::radio(RankBy, QStringLiteral("排行"), {{QStringLiteral("全部排行"), {}}, {QStringLiteral("各组内排行"), {}}})
                     .runningQueryOnChange()
              << QueryFilter::radio(AmountMode, QStringLiteral("金额模式"),
                                    {{QStringLiteral("消费"), QStringLiteral("MT_FoodMoney")},
                                     {QStringLiteral("业绩"), QStringLiteral("MT_TiChengJinE")},
                                     {QStringLiteral("实收"), QStringLiteral("MT_PayedMoney-MT_PayedMoney_NoSum")}},
                                    1);
    d.exportCaption.clear();
    d.printCaption = QStringLiteral("&P.打印");

    QuerySection groups = QuerySection::grid(
        Groups, QStringLiteral("分组汇总"), [](const controls::QueryStepInput &input) { return groupSql(filtersOf(input.values)); },
        controls::QueryColumns::fromDeclared({GridColumn(QStringLiteral("FenZu"), QStringLiteral("分组")).withWidth(90),
                                              count("YiTai", "一台").withSum(QStringLiteral("0")),
                                              count("ErTai", "二台").withSum(QStringLiteral("0")),
                                              count("TaiPiao", "台票总数", 60).withSum(QStringLiteral("0"))}));
    groups.place = QuerySection::Place::Beside;

    QuerySection ranking = QuerySection::grid(
        Ranking, QStringLiteral("上台排行"),
        [group](const controls::QueryStepInput &input) {
            if (!withinGroup(input.values))
                return rankingSql(filtersOf(input.values));
            // Without a group row the ranking within a group is empty.
            return rankingSql(filtersOf(input.values), group->value_or(QString()));
        },
        controls::QueryColumns::fromDeclared({GridColumn(QStringLiteral("DA_YuanGongBianHao"), QStringLiteral("工号")).withWidth(56),
                                              GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("艺名")).withWidth(80),
                                              GridColumn(QStringLiteral("BM_Name"), QStringLiteral("组别")).withWidth(80),
                                              count("CQCS", "出勤"), count("STCS1", "一台"), count("STCS2", "二台"), count("RC", "订房"),
                                              count("JE", "业绩", 64), count("WGFK", "违规罚"), count("CDFK", "迟到罚"),
                                              count("DFFK", "订房罚"), count("ChuQinLv", "出勤率"), count("ShangTaiLv", "上台率")}));
    ranking.failure = QuerySection::Failure::Quiet;
    ranking.emptyText = QStringLiteral("无数据");
    ranking.doubleClick = staff_parts::personnelFileAction(QStringLiteral("查看档案"), QStringLiteral("TfrmQueryRenShiDangAn"));
    ranking.doubleClick.run = [](controls::QueryWindow &window) {
        db::Dataset &rows = window.section(Ranking)->dataset();
        staff_parts::openPersonnelFile(&window, QStringLiteral("TfrmQueryRenShiDangAn"), rows.fieldByName(QStringLiteral("DA_ID")).asString());
    };

    QuerySection records = QuerySection::grid(
        QStringLiteral("records"), QStringLiteral("上台明细"),
        [](const controls::QueryStepInput &input) {
            return stageRecordsSql(input.row->fieldByName(QStringLiteral("DA_ID")).asString(), input.values.begin(Dates),
                                   input.values.end(Dates));
        },
        controls::QueryColumns::fromDeclared(
            {GridColumn(QStringLiteral("GGD_TheDate"), QStringLiteral("日期"), QStringLiteral("MM-dd")).withWidth(50),
             GridColumn(QStringLiteral("DA_YuanGongBianHao"), QStringLiteral("工号")).withWidth(56),
             GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("艺名")).withWidth(70),
             GridColumn(QStringLiteral("GGD_RoomNo"), QStringLiteral("房台")).withWidth(50),
             GridColumn(QStringLiteral("GGD_BeginDateTime"), QStringLiteral("时间始"), QStringLiteral("hh:mm")).withWidth(50),
             GridColumn(QStringLiteral("GGD_EndDateTime"), QStringLiteral("时间止"), QStringLiteral("hh:mm")).withWidth(50),
             GridColumn(QStringLiteral("GGD_LeaderName"), QStringLiteral("带房人")).withWidth(70),
             GridColumn(QStringLiteral("ReserveClerk"), QStringLiteral("订房人")).withWidth(90), count("STCS1", "一台").withSum(QStringLiteral("0")),
             count("STCS2", "二台").withSum(QStringLiteral("0")), GridColumn(QStringLiteral("Remark"), QStringLiteral("备注")).withWidth(160)}));
    records.follows = Ranking;

    QuerySection photo = QuerySection::pictureSection(
        QStringLiteral("photo"), QStringLiteral("公关照片"),
        [](const controls::QueryStepInput &input) {
            return QStringLiteral("Select DA_Photo From RS_DangAn  Where DA_ID=") + db::sqlQuote(input.row->fieldByName(QStringLiteral("DA_ID")).asString());
        },
        {QStringLiteral("DA_Photo"), DecodeStaffPhoto});
    photo.follows = Ranking;
    photo.place = QuerySection::Place::Beside;
    photo.nextTo = QStringLiteral("records");
    d.sections = {groups, ranking, records, photo};
    return d;
}

TfrmGongGuanShangTaiFenXi::TfrmGongGuanShangTaiFenXi(QWidget *parent)
    : TfrmGongGuanShangTaiFenXi(std::make_shared<std::optional<QString>>(), parent)
{
}

TfrmGongGuanShangTaiFenXi::TfrmGongGuanShangTaiFenXi(const RankedGroup &group, QWidget *parent)
    : QueryWindow(describe(group), parent)
    , m_group(group)
{
    // While "各组内排行" is chosen the ranking follows the group summary's current row.
    db::Dataset &groups = section(Groups)->dataset();
    connect(&groups, &db::Dataset::currentChanged, this, [this] { rankWithinGroup(); });
    connect(section(Groups), &controls::QuerySectionView::shown, this, [this] { rankWithinGroup(); });
    if (QPushButton *printButton = button(QStringLiteral("&P.打印"))) {
        printButton->disconnect();
        connect(printButton, &QPushButton::clicked, this, &TfrmGongGuanShangTaiFenXi::print);
    }
}

void TfrmGongGuanShangTaiFenXi::rankWithinGroup()
{
    db::Dataset &groups = section(Groups)->dataset();
    const bool hasGroup = groups.isActive() && !groups.isEmpty();
    const std::optional<QString> current =
        hasGroup ? std::optional<QString>(groups.fieldByName(QStringLiteral("BM_No")).asString()) : std::nullopt;
    if (*m_group == current)
        return;
    *m_group = current;
    // The group rows were read for the last query's range: the ranking within one is too.
    const controls::QueryFilterValues &values = queriedValues();
    // The overall ranking restricted to the group: the same rules, plan and number.
    if (withinGroup(values) && hasGroup)
        section(Ranking)->run({values, context(), nullptr});
}

void TfrmGongGuanShangTaiFenXi::print()
{
    // The print button takes the dates through the query's check, as every action does.
    if (!checkedFilterValues())
        return;
    try {
        ReportComponent &report = *Sysset->rmMyReport;
        QString reportName;
        if (!LoadStoredReportDesign(report, Sysset->acOkSys, QStringLiteral("00016"), &reportName))
            return; // no design: nothing is printed
        // The design prints the ranking the window shows, queried first when it has not been.
        db::Dataset &ranking = section(Ranking)->dataset();
        if (!ranking.isActive() && (!runQuery() || !ranking.isActive()))
            return;
        report.addDataSource(QStringLiteral("Rank"), &ranking);
        // The printout names the range its rows were read for.
        const controls::QueryFilterValues &values = queriedValues();
        db::Dataset &groups = section(Groups)->dataset();
        const bool group = withinGroup(values) && groups.isActive() && !groups.isEmpty();
        ReportVariables &variables = report.variables();
        variables.set(QStringLiteral("rmUserName"), ReportVenueName(Sysset->ClientInfo));
        variables.set(QStringLiteral("rmReportName"), reportName);
        variables.set(QStringLiteral("rmCurClerkName"), Sysset->OperatorName);
        variables.set(QStringLiteral("rmBeginDate"), values.begin(Dates).toString(QStringLiteral("yyyy-MM-dd")));
        variables.set(QStringLiteral("rmEndDate"), values.end(Dates).toString(QStringLiteral("yyyy-MM-dd")));
        variables.set(QStringLiteral("rmBuMenNo"), group ? groups.fieldByName(QStringLiteral("BM_No")).asString() : QString());
        report.setConnection(&Sysset->acOkSys);
        report.showPreview(this);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
}
