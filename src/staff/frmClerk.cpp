#include "staff/frmClerk.h"

#include "controls/FilterKeys.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "controls/QuerySectionView.h"
#include "personnel/PersonnelFieldForm.h"
#include "pickers/DepartmentTree.h"
#include "staff/ClerkRightsFields.h"
#include "staff/EnterChain.h"
#include "staff/StaffQueryParts.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>


using controls::GridColumn;
using controls::QueryFilter;
using controls::QuerySection;

namespace {

using filter_keys::Department;
using filter_keys::Status;
const QString StageName = QStringLiteral("stageName");
const QString FormSection = QStringLiteral("form");
const QString RoomSection = QStringLiteral("rooms");
const QString ItemSection = QStringLiteral("items");
const QString CreditBack = QStringLiteral("C_ZengSongFanChongToClerkNo");

db::Connection *sharedConnection()
{
    return Sysset ? &Sysset->acOkSys : nullptr;
}

// The staff who may be credited with a share of the day's gifts, for the drop-down of "反充给:".
const char kCreditBackListSql[] =
    "Select DA.DA_ID,DA.DA_XingMingPinYin,DA.Da_XingMing  From RS_DangAn Da INNER JOIN Clerk C ON DA.DA_ID=C.C_No  "
    "Where (C.C_CanReserveRoom=1) And (Da.DA_RenShiZhuangTai=0)  Order By DA.DA_XingMingPinYin ";

constexpr int FormWidth = 600;

// The form of the current row: the rights and limits, the credit-back list read once, the Enter
// chain of the amounts, and the month gift limit worked out again when the base amount is left.
class ClerkRightsForm : public QWidget
{
public:
    explicit ClerkRightsForm(QWidget *parent) : QWidget(parent), m_form(new PersonnelFieldForm(ClerkRightsFields(), true, this))
    {
        // The form is taller than the window: it scrolls, the list and the grids stay in view.
        auto *scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setWidget(m_form);
        // Three caption-and-box pairs a row; the list beside it scrolls sideways anyway.
        setMinimumWidth(FormWidth);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
        chainEnter();
        if (auto *base = qobject_cast<QLineEdit *>(m_form->inputBox(QStringLiteral("C_MonthBaseFreeMoney"))))
            connect(base, &QLineEdit::editingFinished, this, [this] { refreshMonthLimit(); });
        try {
            loadCreditBackList();
        } catch (const db::DbError &error) {
            ShowExceptionMessage(error);
        }
    }

    PersonnelFieldForm *form() const { return m_form; }
    QComboBox *creditBackBox() const { return qobject_cast<QComboBox *>(m_form->box(CreditBack)); }

    // The row's values; null empties the form. Raises DbError when the credit-back name cannot be read.
    void showRow(const db::Dataset *row)
    {
        if (!row) {
            m_clerkNo.clear();
            m_form->clear();
            return;
        }
        m_clerkNo = row->fieldByName(QStringLiteral("C_No")).asString();
        const QString creditedName = nameOf(row->fieldByName(CreditBack).asString().trimmed());
        m_form->showValues([row, &creditedName](const QString &column) -> QVariant {
            if (column == CreditBack)
                return creditedName;
            const int index = row->fieldIndex(column);
            return index < 0 ? QVariant() : row->currentValue(index);
        });
    }

private:
    void chainEnter()
    {
        const auto box = [this](const char *column) { return m_form->inputBox(QLatin1String(column)); };
        auto *chain = new EnterChain(this);
        chain->chain({box("C_PassWord"), box("C_CreditMoney"), box("C_DisRate"), box("C_RoomDisRate")});
        chain->chain({box("C_CanFreeMoneyPerRoom"), box("C_RoomFreeLimitRate"), box("C_RoomFreeLimitRateShouQuanHou"),
                      box("C_DayCanFreeMoney"), box("C_DayFreeLimitRate"), box("C_MonthBaseFreeMoney"),
                      box("C_DayCanEntertainMoney"), box("C_MonthCanEntertainMoney"), box("C_DayCanArrearAuthorizeMoney"),
                      box("C_MonthCanArrearAuthorizeMoney")});
        chain->chain({box("C_ZengSongRiFanChongBaiFenBi_Bar"), box("C_ZengSongFanChongToClerkNo"), box("C_DayCanEntertainMoney")});
    }

    void loadCreditBackList()
    {
        db::Dataset list(sharedConnection());
        list.open(QLatin1String(kCreditBackListSql));
        QStringList names;
        QVariantList ids;
        for (list.first(); !list.eof(); list.next()) {
            names << list.fieldByName(QStringLiteral("Da_XingMing")).asString();
            ids << list.fieldByName(QStringLiteral("DA_ID")).asString();
        }
        personnel_field_widget::setEntries(m_form->box(CreditBack), names, ids);
    }

    // The name of the staff member credited; empty for no id or an id that names nobody.
    static QString nameOf(const QString &staffId)
    {
        if (staffId.isEmpty())
            return {};
        db::Dataset name(sharedConnection());
        name.open(QStringLiteral("Select DA_XingMing From RS_DangAn Where DA_ID=") + db::sqlQuote(staffId));
        return name.isEmpty() ? QString() : name.fieldByName(QStringLiteral("DA_XingMing")).asString();
    }

    // "赠送月限额:" from the base typed (no number counts 0) and the allowance of the gift period.
    void refreshMonthLimit()
    {
        if (m_clerkNo.isEmpty() || !Sysset)
            return;
        auto *base = qobject_cast<QLineEdit *>(m_form->inputBox(QStringLiteral("C_MonthBaseFreeMoney")));
        auto *limit = qobject_cast<QLineEdit *>(m_form->inputBox(QStringLiteral("C_MonthCanFreeMoney")));
        bool isNumber = false;
        double typed = base->text().trimmed().toDouble(&isNumber);
        if (!isNumber)
            typed = 0;
        const QDate businessDate = QDate::fromString(Sysset->GetBusinessDate(), QStringLiteral("yyyy-MM-dd"));
        try {
            const double amount = ClerkMonthFreeLimit(Sysset->acOkSys, m_clerkNo, typed, businessDate, Sysset->GiftLimitResetDay);
            limit->setText(QString::number(amount, 'f', 2));
        } catch (const db::DbError &error) {
            ShowExceptionMessage(error);
        }
    }

    PersonnelFieldForm *m_form;
    QString m_clerkNo;
};

// The department tree: "|全部员工", then the top-level departments as "code|name", children
// expanded while they are of level 3 or less, no staff.
QTreeWidget *buildDepartmentTree(QWidget *parent, db::Connection *connection)
{
    auto *tree = new DepartmentTree(parent);
    tree->setMinimumWidth(130); // "code|name" captions
    try {
        tree->load(connection, 4, [](const TMyRec &record) { return record.BM_No + QLatin1Char('|') + record.BM_Name; });
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error); // the tree keeps what was read
    }
    return tree;
}

GridColumn column(const char *field, const char *caption, int width, const char *format = "")
{
    return GridColumn(QLatin1String(field), QString::fromUtf8(caption), QLatin1String(format)).withWidth(width);
}

GridColumn tickColumn(const char *field, const char *caption)
{
    return column(field, caption, 56).asCheckBox();
}

QList<GridColumn> listColumns()
{
    return {column("C_No", "编号", 56),
            column("ZhuangTai", "状态", 40),
            column("C_Name", "姓名", 70),
            column("DA_XingBie", "性别", 36),
            column("BM_Name", "部门", 80),
            column("C_DisRate", "消费折扣", 60, "0.00"),
            column("C_RoomDisRate", "房费折扣", 60, "0.00"),
            tickColumn("C_DiscountLimitSelfReserve", "打折限自订"),
            tickColumn("C_CanReserveRoom", "可订房"),
            tickColumn("C_Rights_Room", "包房落单"),
            tickColumn("C_CanCheckInRoom", "包房开台"),
            tickColumn("C_TuiDanFlag", "推单人"),
            tickColumn("C_Rights_Hall", "大厅落单"),
            tickColumn("C_Rights_TransFood", "传菜"),
            column("C_LimitRoomsOfHall", "限台数", 50),
            column("C_CreditMoney", "限额", 60, "0"),
            tickColumn("C_Rights_Hall_Cash", "大厅收款"),
            tickColumn("C_Rights_Hall_ReturnFolio", "大厅退单"),
            tickColumn("C_CanReceiveFlow", "接收花单"),
            tickColumn("C_CanFree", "赠送"),
            tickColumn("C_IfLimitFreeLevel", "限赠"),
            column("FL_Name", "赠送权限", 70),
            column("C_CanFreeMoneyPerRoom", "每台限赠额", 70, "0"),
            column("C_DayCanFreeMoney", "日赠额", 60, "0"),
            tickColumn("C_MonthCanFreeMoneyNoLimit", "月赠可超限"),
            column("C_MonthBaseFreeMoney", "月基本额", 60, "0"),
            column("C_MonthCanFreeMoney", "月可赠额", 60, "0"),
            column("C_TruncMaxMoney", "舍零限额", 60, "0"),
            column("C_DayCanArrearAuthorizeMoney", "挂账日限额", 70, "0"),
            column("C_MonthCanArrearAuthorizeMoney", "挂账月限额", 70, "0"),
            column("C_HuaDanGuaZhangXianE", "花单挂账限额", 80, "0"),
            column("C_DayCanEntertainMoney", "免单日限额", 70, "0"),
            column("C_MonthCanEntertainMoney", "免单月限额", 70, "0")};
}

QString quotedClerk(const controls::QueryStepInput &input)
{
    return db::sqlQuote(input.row->fieldByName(QStringLiteral("C_No")).asString());
}

QuerySection formSection()
{
    QuerySection form = QuerySection::widget(
        FormSection, QString(), [](QWidget *parent) { return new ClerkRightsForm(parent); },
        [](QWidget *widget, const controls::QueryStepInput &input) { static_cast<ClerkRightsForm *>(widget)->showRow(input.row); });
    form.follows = QuerySection::windowGrid();
    form.place = QuerySection::Place::Beside;
    return form;
}

QuerySection roomSection()
{
    QuerySection rooms = QuerySection::grid(
        RoomSection, QStringLiteral("可操作房台"),
        [](const controls::QueryStepInput &input) {
            return QStringLiteral("Select CLR_ID,CLR.CLR_RoomNo,RT.RT_Name  from RoomType RT INNER JOIN OK_Room R ON RT.RT_ID=R.RT_ID "
                                  "INNER JOIN ClerkLimitRooms CLR ON R.R_No=CLR.CLR_RoomNo Where CLR_ClerkNo=")
                   + quotedClerk(input);
        },
        controls::QueryColumns::fromDeclared({column("CLR_RoomNo", "房台号", 60), column("RT_Name", "房台类", 80)}));
    rooms.follows = QuerySection::windowGrid();
    rooms.runsAfter = FormSection;
    rooms.failure = QuerySection::Failure::Quiet;
    rooms.emptyText = QStringLiteral("无酒水项目");
    return rooms;
}

QuerySection itemSection()
{
    QuerySection items = QuerySection::grid(
        ItemSection, QStringLiteral("可点酒水项目"),
        [](const controls::QueryStepInput &input) {
            return QStringLiteral("Select CLF.CLF_ID,FD.FD_No,FD.FD_Name,FT.FT_Name  From FoodType FT INNER JOIN Food FD ON FT.FT_No=FD.FT_No  "
                                  "INNER JOIN ClerkLimitFoods CLF ON FD.FD_No=CLF.CLF_FoodNo Where CLF.CLF_ClerkNo=")
                   + quotedClerk(input);
        },
        controls::QueryColumns::fromDeclared(
            {column("FD_No", "编号", 60), column("FD_Name", "酒水项目", 110), column("FT_Name", "类别", 70)}));
    items.follows = QuerySection::windowGrid();
    items.runsAfter = RoomSection; // only when the room limits could be read
    items.emptyText = QStringLiteral("无酒水项目");
    // Under the room limits rather than beside them: each list as wide as the staff list.
    return items;
}

} // namespace

QString TfrmClerk::listSql(const QString &statusCode, const QString &departmentCode)
{
    QString sql = QStringLiteral(
        "Select C.*,FL.FL_Name,BM.BM_Name,DA.DA_BuMenBianHao,DA.DA_XingBie,DA.DA_ZhiWu,"
        "Case DA.DA_RenShiZhuangTai When 0 Then '在职' When 1 Then '停职' When 2 Then '离职' End ZhuangTai"
        " From Clerk C Inner Join RS_DangAn DA On DA.DA_ID=C.C_No Inner Join RS_BuMen BM On BM.BM_No=DA.DA_BuMenBianHao"
        " Left Join FreeLevelRight FL On C.C_FreeLevelID=FL.FL_ID Where (1=1)");
    if (!statusCode.isEmpty())
        sql += QStringLiteral(" And (DA.DA_RenShiZhuangTai=%1)").arg(statusCode.toInt());
    // That department alone: its sub-departments are not listed.
    if (!departmentCode.isEmpty())
        sql += QStringLiteral(" And (DA_BuMenBianHao=") + db::sqlQuote(departmentCode) + QLatin1Char(')');
    return sql;
}

controls::QueryWindowDescription TfrmClerk::describe()
{
    controls::QueryWindowDescription d;
    d.title = QStringLiteral("员工设置");
    controls::QuerySideTree tree;
    tree.name = Department;
    tree.caption = QStringLiteral("部门");
    tree.build = buildDepartmentTree;
    tree.valueOf = [](const QTreeWidget &chosen) { return staff_parts::chosenDepartment(chosen); };
    d.sideTree = tree;
    d.filters << staff_parts::staffStatusFilter(Status)
                     .runningQueryOnChange()
              << QueryFilter::text(StageName, QStringLiteral("艺名*"));
    d.statement = [](const controls::QueryFilterValues &values, const controls::QueryContext &) {
        return listSql(values.code(Status), values.code(Department));
    };
    // "艺名*" narrows the rows read as the name is typed.
    d.rowFilter = [](const db::Dataset &row, const controls::QueryFilterValues &values) {
        const QString text = values.text(StageName);
        return text.isEmpty() || row.fieldByName(QStringLiteral("C_Name")).asString().contains(text, Qt::CaseInsensitive);
    };
    d.rowFilterAsTyped = {StageName};
    d.columns = controls::QueryColumns::fromDeclared(listColumns());
    d.keyField = QStringLiteral("C_No");
    d.emptyText = QStringLiteral("无数据");
    d.queryCaption.clear(); // a node or a status click asks
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("返回(&C)");
    d.sections = {formSection(), roomSection(), itemSection()};

    controls::QueryAction defaults;
    defaults.caption = QStringLiteral("&B.部门默认权限");
    defaults.needsRow = false;
    defaults.enabledWhen = [](const controls::QueryWindow &window) {
        return !window.filterValues().code(Department).isEmpty();
    };
    defaults.run = [](controls::QueryWindow &) {}; // the defaults are kept at another station
    d.actions << defaults;
    return d;
}

TfrmClerk::TfrmClerk(QWidget *parent) : QueryWindow(describe(), parent)
{
    // The form's panel keeps the width of its rows of boxes beside the list.
    if (QWidget *panel = section(FormSection))
        panel->setMinimumWidth(FormWidth + 24);
    resize(1260, 780);
}

PersonnelFieldForm *TfrmClerk::form() const
{
    auto *view = section(FormSection);
    return view ? static_cast<ClerkRightsForm *>(view->widget())->form() : nullptr;
}

QComboBox *TfrmClerk::creditBackBox() const
{
    PersonnelFieldForm *rights = form();
    return rights ? qobject_cast<QComboBox *>(rights->box(CreditBack)) : nullptr;
}
