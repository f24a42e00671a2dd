#include "commission/frmYuanGongTiChengFangAn.h"

#include "commission/SettingsEdits.h"
#include "controls/QueryFilterBar.h"
#include "controls/QuerySql.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"
#include "pickers/DepartmentTree.h"

#include <QComboBox>
#include <QLineEdit>

using controls::FilterChoice;
using controls::GridColumn;
using controls::QueryAction;
using controls::QueryFilter;

namespace {

const QString kStatus = QStringLiteral("ZhuangTai");
const QString kClass = QStringLiteral("FenLei");
const QString kScheme = QStringLiteral("FangAn");
const QString kTree = QStringLiteral("BuMen");

// The four contains-searches: filter name, caption and the column searched.
struct Search
{
    QString name;
    QString caption;
    QString column;
};
const QList<Search> &searches()
{
    static const QList<Search> list{{QStringLiteral("XingMing"), QStringLiteral("姓名*"), QStringLiteral("DA_XingMing")},
                                    {QStringLiteral("YiMing"), QStringLiteral("艺名*"), QStringLiteral("DA_YiMing")},
                                    {QStringLiteral("ShouJiHao"), QStringLiteral("手机号*"), QStringLiteral("DA_ShouJiHao")},
                                    {QStringLiteral("BianHao"), QStringLiteral("*员工编号*"), QStringLiteral("DA_YuanGongBianHao")}};
    return list;
}

controls::QuerySideTree departmentTree()
{
    controls::QuerySideTree side;
    side.name = kTree;
    side.caption = QStringLiteral("部门");
    side.build = [](QWidget *parent, db::Connection *connection) {
        auto *tree = new DepartmentTree(parent);
        tree->fillDepartments(connection, QStringLiteral("Select * from RS_BuMen Where BM_DengJi=1"));
        return tree;
    };
    side.valueOf = [](const QTreeWidget &tree) {
        controls::FilterValue value;
        if (const TMyRec *record = static_cast<const DepartmentTree &>(tree).selectedRecord())
            value.condition = DepartmentTree::condition(*record, QStringLiteral("DA.DA_ID"));
        return value;
    };
    return side;
}

} // namespace

TfrmYuanGongTiChengFangAn::TfrmYuanGongTiChengFangAn(QWidget *parent)
    : TfrmYuanGongTiChengFangAn(std::make_shared<LastQuery>(), parent)
{
}

TfrmYuanGongTiChengFangAn::TfrmYuanGongTiChengFangAn(std::shared_ptr<LastQuery> last, QWidget *parent)
    : QueryWindow(describe(last), parent)
    , m_last(std::move(last))
{
    setObjectName(QStringLiteral("frmYuanGongTiChengFangAn"));
    for (const Search &search : searches()) {
        if (QLineEdit *box = filterBar()->textBox(search.name))
            box->setMaxLength(30);
    }
    connect(&dataset(), &db::Dataset::currentChanged, this, &TfrmYuanGongTiChengFangAn::followRow);
    connect(&dataset(), &db::Dataset::reset, this, &TfrmYuanGongTiChengFangAn::followRow);
    resize(1100, 620);
}

QString TfrmYuanGongTiChengFangAn::staffFrom(const QString &conditions)
{
    // Staff numbers are texts ("D001"): compared with the text '0', so that SQL Server does not
    // try to turn every number into an int (it fails on the first with a letter). Placeholder
    // rows "0" and below stay out as before.
    return QStringLiteral(" From RS_BuMen BM Inner Join RS_DangAn DA On BM.BM_No=DA.DA_BuMenBianHao"
                          " Left Join TC_YeWuFangAn FA On DA.TYWFA_ID=FA.TYWFA_ID Where DA.DA_ID>'0'")
           + conditions;
}

QString TfrmYuanGongTiChengFangAn::filterText(const controls::QueryFilterValues &values)
{
    QString filter;
    const QString status = values.code(kStatus);
    if (!status.isEmpty())
        filter += QStringLiteral(" And (DA_RenShiZhuangTai=%1)").arg(status.toInt());
    const QString staffClass = values.code(kClass);
    if (!staffClass.isEmpty())
        filter += QStringLiteral(" And (DA_YuanGongFenLei=%1)").arg(staffClass.toInt());
    for (const Search &search : searches()) {
        const QString text = values.value(search.name).text;
        if (!text.isEmpty())
            filter += QStringLiteral(" And (DA.%1 Like %2)").arg(search.column, controls::sqlLikeContains(text));
    }
    return filter;
}

controls::QueryWindowDescription TfrmYuanGongTiChengFangAn::describe(const std::shared_ptr<LastQuery> &last)
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("员工提成方案设定");
    d.filters = {QueryFilter::radio(kStatus, QStringLiteral("状态"),
                                    {{QStringLiteral("在职"), QStringLiteral("0")},
                                     {QStringLiteral("停职"), QStringLiteral("1")},
                                     {QStringLiteral("离职"), QStringLiteral("2")},
                                     {QStringLiteral("全部"), QString()}}),
                 QueryFilter::radio(kClass, QStringLiteral("员工分类"),
                                    {{QStringLiteral("管理"), QStringLiteral("0")},
                                     {QStringLiteral("公主"), QStringLiteral("1")},
                                     {QStringLiteral("公关模特"), QStringLiteral("2")},
                                     {QStringLiteral("业务经理"), QStringLiteral("3")},
                                     {QStringLiteral("业务总监"), QStringLiteral("4")},
                                     {QStringLiteral("其他"), QStringLiteral("5")},
                                     {QStringLiteral("全部"), QString()}},
                                    6)};
    for (const Search &search : searches())
        d.filters << QueryFilter::text(search.name, search.caption);
    d.sideTree = departmentTree();
    d.statement = [last](const controls::QueryFilterValues &values, const controls::QueryContext &) {
        last->filterText = filterText(values);
        last->conditions = values.value(kTree).condition + last->filterText;
        return QStringLiteral("Select DA.DA_ID, DA.DA_YuanGongBianHao, DA.DA_RenShiZhuangTai,"
                              " case DA.DA_YuanGongFenLei when 0 then N'管理人员' when 1 then N'DJ公主' When 2 then N'营销公关'"
                              " when 3 then N'营销经理' when 4 then N'营销总监' when 5 then N'其他' end as DA_YuanGongFenLei1,"
                              " DA.DA_XingMing, DA.DA_YiMing, DA.DA_XingBie, DA.DA_YuanGongFenLei, DA.DA_GongGuanFenLei,"
                              " DA.DA_ZhiWu, BM.BM_Name, DA.TYWFA_ID, FA.TYWFA_Name")
               + staffFrom(last->conditions);
    };
    d.keyField = QStringLiteral("DA_ID");
    d.columns = controls::QueryColumns::fromDeclared({
        GridColumn(QStringLiteral("DA_RenShiZhuangTai"), QStringLiteral("状态"))
            .asStatusTags({{QStringLiteral("0"), QStringLiteral("在职"), QColor(255, 0, 0)},
                           {QStringLiteral("1"), QStringLiteral("停职"), QColor(0, 255, 128)},
                           {QStringLiteral("2"), QStringLiteral("离职"), QColor(0, 128, 255)}})
            .withWidth(60),
        GridColumn(QStringLiteral("DA_YuanGongBianHao"), QStringLiteral("员工号")).withWidth(80),
        GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("艺名")).withWidth(100),
        GridColumn(QStringLiteral("DA_YiMing"), QStringLiteral("本名")).withWidth(100),
        GridColumn(QStringLiteral("DA_XingBie"), QStringLiteral("性别")).withWidth(50),
        GridColumn(QStringLiteral("BM_Name"), QStringLiteral("部门")).withWidth(120),
        GridColumn(QStringLiteral("DA_YuanGongFenLei1"), QStringLiteral("员工分类")).withWidth(90),
        GridColumn(QStringLiteral("DA_ZhiWu"), QStringLiteral("职务")).withWidth(90),
        GridColumn(QStringLiteral("TYWFA_Name"), QStringLiteral("提成方案")).withWidth(140).withoutTitleSort(),
    });
    d.emptyText = QStringLiteral("无数据");
    d.actionOptions = {QueryFilter::fixedList(kScheme, QStringLiteral("提成方案"), {},
                                              QStringLiteral("Select TYWFA_Name, TYWFA_ID From TC_YeWuFangAn"))};
    d.actionOptions.first().initialIndex = -1;
    const auto hasRow = [](const controls::QueryWindow &window) { return window.currentRow() >= 0; };
    QueryAction single;
    single.caption = QStringLiteral("&D.单项修改");
    single.run = [](controls::QueryWindow &window) { static_cast<TfrmYuanGongTiChengFangAn &>(window).btnDanXiangClick(); };
    single.enabledWhen = hasRow;
    QueryAction batch;
    batch.caption = QStringLiteral("&B.批量修改");
    batch.run = [](controls::QueryWindow &window) { static_cast<TfrmYuanGongTiChengFangAn &>(window).btnPiLiangClick(); };
    batch.enabledWhen = hasRow;
    d.actions = {single, batch};
    d.closeCaption = QStringLiteral("&C.返回");
    d.exportCaption.clear();
    d.printCaption.clear();
    return d;
}

QVariant TfrmYuanGongTiChengFangAn::chosenScheme() const
{
    const controls::FilterValue value = actionOptions()->values().value(kScheme);
    if (value.index < 0 || value.code.isEmpty())
        return {};
    return value.code.toLongLong();
}

void TfrmYuanGongTiChengFangAn::chooseScheme(const QVariant &id)
{
    int index = -1;
    if (!id.isNull()) {
        const QList<FilterChoice> choices = actionOptions()->choices(kScheme);
        for (int i = 0; i < choices.size() && index < 0; ++i) {
            if (choices[i].code.trimmed() == id.toString().trimmed())
                index = i;
        }
    }
    actionOptions()->setIndex(kScheme, index);
}

void TfrmYuanGongTiChengFangAn::followRow()
{
    // Read from the rows themselves: while a query opens, the grid is not yet attached to them.
    const db::Dataset &rows = dataset();
    if (!rows.isActive() || rows.currentIndex() < 0)
        return;
    const int column = rows.fieldIndex(QStringLiteral("TYWFA_ID"));
    chooseScheme(column < 0 ? QVariant() : rows.currentValue(column));
}

bool TfrmYuanGongTiChengFangAn::writeScheme(const QString &where)
{
    const QVariant scheme = chosenScheme();
    try {
        db::WriteTransaction transaction(*context().connection);
        context().connection->execute(QStringLiteral("Update RS_DangAn Set TYWFA_ID=%1 Where %2")
                                          .arg(scheme.isNull() ? QStringLiteral("Null") : QString::number(scheme.toLongLong()), where));
        transaction.commit();
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
        return false;
    }
    reopen();
    return true;
}

void TfrmYuanGongTiChengFangAn::btnDanXiangClick()
{
    if (currentRow() < 0)
        return;
    writeScheme(QStringLiteral("DA_ID=") + db::sqlQuote(currentValue(QStringLiteral("DA_ID")).toString()));
}

void TfrmYuanGongTiChengFangAn::btnPiLiangClick()
{
    if (currentRow() < 0)
        return;
    if (m_last->filterText.isEmpty()) {
        ShowMsg(QStringLiteral("查询条件为空(状态和员工分类为\"全部\",查找文字为空),批量修改不会修改全部员工;"
                               "请先设定查询条件再查询。"));
        return;
    }
    if (ShowMsg(QStringLiteral("是否批量修改满足查询条件的员工的提成方案?"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Exactly the staff the grid lists: the last query's own joins and conditions.
    writeScheme(QStringLiteral("DA_ID In (Select DA.DA_ID") + staffFrom(m_last->conditions) + QStringLiteral(")"));
}
