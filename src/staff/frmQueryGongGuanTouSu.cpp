#include "staff/frmQueryGongGuanTouSu.h"

#include "controls/FilterKeys.h"
#include "controls/QuerySectionView.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "personnel/StaffPhoto.h"
#include "pickers/StaffNames.h"
#include "staff/StaffQueryParts.h"
#include "staff/TypedDateBounds.h"

using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;

namespace {

using filter_keys::Begin;
using filter_keys::End;
const QString Show = QStringLiteral("show");
const QString ComplaintGroups = QStringLiteral("groups");
const QString Persons = QStringLiteral("persons");
const QString Viewer = QStringLiteral("TfrmQueryRenShiDangAn");

QString staffIdOf(const controls::QueryStepInput &input)
{
    return input.row->fieldByName(QStringLiteral("DA_ID")).asString();
}

// The joins of both counts: departments, their own staff, and the complaints about them.
const char *const CountedJoins = " From RS_BuMen BM Inner Join RS_DangAn DA On BM.BM_No=DA.DA_BuMenBianHao"
                                 " Inner Join GongGuanTouSuDetail T On DA.DA_ID=T.GGTSD_DangAnID Where (1=1)";

} // namespace

TfrmQueryGongGuanTouSu::TfrmQueryGongGuanTouSu(QWidget *parent)
    : QueryWindow(describe(), parent)
{
    resize(1000, 700);
}

QString TfrmQueryGongGuanTouSu::complaintDates(const controls::QueryFilterValues &values)
{
    return staff_dates::boundsCondition(QStringLiteral("GGTSD_Date"),
                                        staff_dates::typedDate(values, Begin, false, QStringLiteral("日期(始)")),
                                        staff_dates::typedDate(values, End, false, QStringLiteral("日期(止)")));
}

QString TfrmQueryGongGuanTouSu::groupsSql(const QString &dates)
{
    return QStringLiteral("Select BM.BM_No,BM.BM_Name,Count(T.GGTSD_ID) TSCS") + QLatin1String(CountedJoins) + dates
           + QStringLiteral(" Group By BM.BM_No,BM.BM_Name");
}

QString TfrmQueryGongGuanTouSu::personsSql(const QString &dates, const QString &groupNo, bool withinGroup)
{
    QString sql = QStringLiteral("Select DA.DA_ID,%1 DA_XingMing,DA.DA_YiMing,BM.BM_Name,Count(T.GGTSD_ID) TSCS")
                      .arg(pickers::distinguishedName(QStringLiteral("DA.DA_XingMing"), QStringLiteral("DA.DA_ID")))
                  + QLatin1String(CountedJoins);
    if (withinGroup)
        sql += QStringLiteral(" And (DA.DA_BuMenBianHao=%1)").arg(db::sqlQuote(groupNo));
    return sql + dates + QStringLiteral(" Group By DA.DA_ID,DA.DA_XingMing,DA.DA_YiMing,BM.BM_Name");
}

QString TfrmQueryGongGuanTouSu::complaintsSql(const QString &staffId, const QString &dates)
{
    return QStringLiteral("Select * from  GongGuanTouSuDetail Where (GGTSD_DangAnID=%1)").arg(db::sqlQuote(staffId)) + dates;
}

QString TfrmQueryGongGuanTouSu::photoSql(const QString &staffId)
{
    return QStringLiteral("Select DA_Photo From RS_DangAn  Where DA_ID=") + db::sqlQuote(staffId);
}

controls::QueryWindowDescription TfrmQueryGongGuanTouSu::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("模特投诉查询");
    const auto noDate = [](const QDate &) { return QDate(); };
    d.filters << QueryFilter::date(Begin, QStringLiteral("日期(始):"), noDate, true)
              << QueryFilter::date(End, QStringLiteral("日期(止):"), noDate, true)
              << QueryFilter::radio(Show, QString(), {{QStringLiteral("全部显示"), {}}, {QStringLiteral("显示各组内"), {}}});
    d.exportCaption.clear();

    const auto count = [] {
        return GridColumn(QStringLiteral("TSCS"), QStringLiteral("投诉次数"), QStringLiteral("0")).withWidth(60).withSum(QStringLiteral("0"));
    };
    QuerySection groups = QuerySection::grid(
        ComplaintGroups, QStringLiteral("分组汇总"), [](const controls::QueryStepInput &input) { return groupsSql(complaintDates(input.values)); },
        controls::QueryColumns::fromDeclared(
            {GridColumn(QStringLiteral("BM_Name"), QStringLiteral("分组")).withWidth(100).withoutTitleSort(), count().withoutTitleSort()}));

    // Read at each move in the groups: "显示各组内" as it stands then.
    QuerySection persons = QuerySection::grid(
        Persons, QStringLiteral("上台排行"),
        [](const controls::QueryStepInput &input) {
            return personsSql(complaintDates(input.values), input.row->fieldByName(QStringLiteral("BM_No")).asString(),
                              input.values.index(Show) == 1);
        },
        controls::QueryColumns::fromDeclared({GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("姓名")).withWidth(80),
                                              GridColumn(QStringLiteral("DA_YiMing"), QStringLiteral("艺名")).withWidth(80),
                                              GridColumn(QStringLiteral("BM_Name"), QStringLiteral("分组")).withWidth(90).withoutTitleSort(),
                                              count()}));
    persons.follows = ComplaintGroups;
    persons.nextTo = ComplaintGroups;
    persons.doubleClick = staff_parts::personnelFileAction(QStringLiteral("查看档案"), Viewer);
    persons.doubleClick.run = [](controls::QueryWindow &window) {
        db::Dataset &rows = window.section(Persons)->dataset();
        staff_parts::openPersonnelFile(&window, Viewer, rows.fieldByName(QStringLiteral("DA_ID")).asString());
    };

    const auto plain = [](const char *field, const char *caption, int width, const char *format = "") {
        return GridColumn(QLatin1String(field), QString::fromUtf8(caption), QLatin1String(format)).withWidth(width).withoutTitleSort();
    };
    QuerySection complaints = QuerySection::grid(
        QStringLiteral("complaints"), QStringLiteral("上台明细"),
        [](const controls::QueryStepInput &input) { return complaintsSql(staffIdOf(input), complaintDates(input.values)); },
        controls::QueryColumns::fromDeclared({plain("GGTSD_Date", "日期", 50, "MM-dd"), plain("GGTSD_RoomNo", "房台", 50),
                                              plain("GGTSD_MasterID", "主单号", 90), plain("GGTSD_TouSuType", "投诉内容", 160),
                                              plain("GGTSD_InputClerkName", "录入公主", 70),
                                              plain("GGTSD_InputDateTime", "时间", 50, "hh:mm")}));
    complaints.follows = Persons;
    complaints.alternatingRowColors = true;

    QuerySection photo = QuerySection::pictureSection(
        QStringLiteral("photo"), QStringLiteral("公关照片"), [](const controls::QueryStepInput &input) { return photoSql(staffIdOf(input)); },
        {QStringLiteral("DA_Photo"), DecodeStaffPhoto});
    photo.follows = Persons;
    photo.nextTo = QStringLiteral("complaints");

    d.sections = {groups, persons, complaints, photo};
    return d;
}
