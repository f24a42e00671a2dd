#include "personnel/PersonnelLists.h"

#include "controls/DepartmentChoices.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"
#include "personnel/PersonnelFileFields.h"

#include <QComboBox>

namespace personnel_lists {

namespace {

db::Connection *sharedConnection()
{
    return Sysset ? &Sysset->acOkSys : nullptr;
}

// The rows of a list: the texts of one field and, when asked, the keys of another.
struct ListRows
{
    QStringList texts;
    QVariantList keys;
};

// Opens `sql`; answers false when it does not open.
bool readList(const QString &sql, const std::function<void(const db::Dataset &, ListRows &)> &readRow, ListRows &rows)
{
    db::Dataset query(sharedConnection());
    query.setSql(sql);
    if (!OpenQuerySafe(query))
        return false;
    for (query.first(); !query.eof(); query.next())
        readRow(query, rows);
    return true;
}

auto textOf(const char *field)
{
    return [field](const db::Dataset &query, ListRows &rows) { rows.texts << query.fieldByName(QLatin1String(field)).asString(); };
}

auto textAndKey(const char *text, const char *key)
{
    return [text, key](const db::Dataset &query, ListRows &rows) {
        rows.texts << query.fieldByName(QLatin1String(text)).asString().trimmed();
        rows.keys << query.fieldByName(QLatin1String(key)).value();
    };
}

// Fills the box of `column` with `rows`.
std::function<void(const char *, const ListRows &)> filler(const WidgetOf &widgetOf)
{
    return [widgetOf](const char *column, const ListRows &rows) {
        personnel_field_widget::setEntries(widgetOf(QLatin1String(column)), rows.texts, rows.keys);
    };
}

} // namespace

namespace {

ListStep stepOf(List list, const std::function<void(const char *, const ListRows &)> &fill)
{
    switch (list) {
    case List::Languages:
        return [fill] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_WaiYuJiNeng"), textOf("WYJN_Name"), rows);
            fill("DA_WaiYuJiNeng", rows);
            return opened;
        };
    case List::Departments:
        return [fill] {
            ListRows rows;
            const bool opened = readList(
                QStringLiteral("Select * from RS_BuMen"),
                [](const db::Dataset &query, ListRows &result) {
                    result.texts << controls::dottedDepartmentName(query.fieldByName(QStringLiteral("BM_Name")).asString(),
                                                                   query.fieldByName(QStringLiteral("BM_DengJi")).asInteger());
                    result.keys << query.fieldByName(QStringLiteral("BM_No")).value();
                },
                rows);
            fill("DA_BuMenBianHao", rows);
            return opened;
        };
    case List::ShiftPlans:
        return [fill] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_PaiBanFangAn"), textAndKey("PBFA_MiaoShu", "PBFA_ID"), rows);
            fill("DA_PaiBanFangAnID", rows);
            return opened;
        };
    case List::Shifts:
        return [fill] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_PaiBanBanCi"), textAndKey("PBBC_BanCiMingCheng", "PBBC_ID"), rows);
            fill("DA_MoRenBanCi", rows);
            return opened;
        };
    case List::Education:
        return [fill] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select XL_Name from RS_XueLi"), textOf("XL_Name"), rows);
            fill("DA_XueLi", rows);
            return opened;
        };
    case List::LockerPlans:
        return [fill] {
            ListRows rows;
            const bool opened =
                readList(QStringLiteral("select jfa_id,JFA_FangAnMingCheng from JCG_FangAn"), textAndKey("JFA_FangAnMingCheng", "jfa_id"), rows);
            fill("DA_JCG_FangAnID", rows);
            return opened;
        };
    case List::DistinctValues:
        return [fill] {
            for (const char *column : {"DA_MingZu", "DA_HuKouSuoZaiDi", "DA_SuoXueZhuanYe", "DA_ShengFen", "DA_XianShi"}) {
                ListRows rows;
                const bool opened = readList(QStringLiteral("Select Distinct %1 from RS_DangAn").arg(QLatin1String(column)),
                                             [column](const db::Dataset &query, ListRows &result) {
                                                 const QString value = query.fieldByName(QLatin1String(column)).asString();
                                                 if (!value.trimmed().isEmpty())
                                                     result.texts << value;
                                             },
                                             rows);
                fill(column, rows);
                if (!opened)
                    return false;
            }
            return true;
        };
    case List::Posts:
        return [fill] {
            ListRows rows;
            const bool opened = readList(QStringLiteral("Select * from RS_ZhiWu"), textOf("ZW_Name"), rows);
            fill("DA_ZhiWu", rows);
            return opened;
        };
    }
    return [] { return true; };
}

} // namespace

QList<List> fileQueryOrder()
{
    return {List::Languages, List::Departments, List::ShiftPlans, List::Shifts,
            List::Education, List::LockerPlans, List::DistinctValues, List::Posts};
}

QList<ListStep> chainOf(const QList<List> &lists, const WidgetOf &widgetOf)
{
    const auto fill = filler(widgetOf);
    QList<ListStep> steps;
    for (List list : lists)
        steps << stepOf(list, fill);
    return steps;
}

QList<ListStep> chainedLists(const WidgetOf &widgetOf)
{
    return chainOf(fileQueryOrder(), widgetOf);
}

int runChain(const QList<ListStep> &steps)
{
    int opened = 0;
    for (const ListStep &step : steps) {
        if (!step())
            break;
        ++opened;
    }
    return opened;
}

void loadLookupLists(const WidgetOf &widgetOf, const QString &directorOrder)
{
    const auto fill = filler(widgetOf);
    // The table-ticket plans and the directors the file's lookups name.
    ListRows plans;
    readList(QStringLiteral("Select GGTMP_ID as Code,GGTMP_Name as ShowName from GongGuanTicketMoneyPlan"), textAndKey("ShowName", "Code"), plans);
    fill("GGTMP_ID", plans);
    ListRows directors;
    readList(QStringLiteral("Select DA_ID as Code,DA_XingMing as ShowName from RS_DangAn Where DA_YuanGongFenLei=4") + directorOrder,
             textAndKey("ShowName", "Code"), directors);
    fill("DA_YeJiGuiShuRenDangAnID", directors);
}


void loadShiftsOfPlan(QComboBox *plans, QComboBox *shifts)
{
    QString sql = QStringLiteral("Select * from RS_PaiBanBanCi");
    if (plans->currentIndex() >= 0)
        sql += QStringLiteral(" Where PBFA_ID=") + db::sqlQuote(plans->currentData().toString());
    ListRows rows;
    readList(sql, textAndKey("PBBC_BanCiJianChen", "PBBC_ID"), rows);
    const QString shown = shifts->currentText();
    personnel_field_widget::setEntries(shifts, rows.texts, rows.keys);
    shifts->setCurrentIndex(shifts->findText(shown));
}

} // namespace personnel_lists
