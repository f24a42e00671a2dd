#include "commission/frmFood.h"

#include "commission/FoodCommissionSettings.h"
#include "commission/SettingsEdits.h"
#include "controls/GridEmptyText.h"
#include "controls/MaskDate.h"
#include "controls/ResultGrid.h"
#include "controls/ResultGridActions.h"
#include "controls/SettingsList.h"
#include "core/MessageBox.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"
#include "db/WriteTransaction.h"
#include "pickers/ItemGroupTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using controls::GridColumn;
using controls::NewRowReason;

namespace {

const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// The amount edits of the page "提成方案": Food column, caption, decimals (0: a whole-number edit
// that still takes a typed fraction, stored rounded).
struct AmountField
{
    const char *column;
    const char *caption;
    int decimals;
};

const AmountField kWaiterFields[] = {
    {"FD_TC_LD_DF_XF", "落单员_订房_现付:", 0}, {"FD_TC_LD_DF_HYF", "落单员_订房_会员卡:", 0},
    {"FD_TC_LD_ST_XF", "落单员_散台_现付:", 0}, {"FD_TC_LD_ST_HYF", "落单员_散台_会员卡:", 0},
    {"FD_TC_CC_DF_XF", "传菜员_订房_现付:", 0}, {"FD_TC_CC_DF_HYF", "传菜员_订房_会员卡:", 0},
    {"FD_TC_CC_ST_XF", "传菜员_散台_现付:", 0}, {"FD_TC_CC_ST_HYF", "传菜员_散台_会员卡:", 0},
};
const AmountField kClerkFields[] = {
    {"FD_TC_YW_XF", "现付提成额:", 0}, {"FD_TC_YW_HYF", "会员卡付提成额:", 0}, {"FD_DanPingXiShu", "单瓶系数:", 2}};
const AmountField kDrawFields[] = {
    {"FD_DingFangXianChouE", "订房现抽:", 0}, {"FD_CXMTDuoChouE", "促销多抽:", 0},
    {"FD_CXMTDanChouE", "促销单抽:", 0},      {"FD_SaleXianChouE", "推单现抽:", 0}};
// "借酒价" shows whole, as the other whole-number edits, but keeps a typed fraction when saved.
const AmountField kCostFields[] = {{"FD_JieJiuJia", "借酒价:", 0}, {"FD_NetPrice", "成本:", 2}};
const AmountField kRuleFields[] = {
    {"FTSTCS_DingFangXianChouE", "订房现抽:", 0}, {"FTSTCS_CXMTDuoChouE", "促销多抽:", 0},
    {"FTSTCS_SaleXianChouE", "推单现抽:", 0},     {"FTSTCS_CXMTDanChouE", "促销单抽:", 0}};

const QStringList kDayCaptions{QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
                               QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日")};

QString rowText(const db::Dataset &row, const QString &field)
{
    const int index = row.fieldIndex(field);
    return index < 0 ? QString() : row.field(index).asString().trimmed();
}

bool ticked(const db::Dataset &row, const QString &field)
{
    const int index = row.fieldIndex(field);
    return index >= 0 && row.field(index).asInteger() != 0;
}

// The read-only fields of the page "基本信息设置": Food column (or looked-up name) and caption;
// columns joined by "|" share one caption, their boxes side by side.
struct BasicField
{
    const char *column;
    const char *caption;
};
const BasicField kBasicTexts[] = {
    {"FD_No", "编号:"},           {"FD_Name", "菜品中文名:"},    {"FD_EName", "菜品英文名:"}, {"FD_InputCode", "拼音:"},
    {"FT_Name", "菜品类:"},        {"FD_Price1|FD_Price2|FD_Price3", "售价1/2/3:"},
    {"FD_Price4|FD_Price5|FD_Price6", "售价4/5/6:"},                {"FD_STAND", "份量:"},
    {"FD_AddsName1", "出品要求1:"}, {"FD_AddsName2", "要求2:"},   {"FD_StoreLimitDays", "存酒天数(整瓶):"},
    {"FD_StoreLimitDaysOfOpened", "开封:"}, {"FD_LimitDisRate", "限最低折扣率:"}, {"HP_Name", "货品:"}};
const BasicField kBasicFlags[] = {
    {"FD_IfHot", "推荐菜品"},           {"FD_IfLowLimitPrice", "计最低消费"}, {"FD_WithVip", "会员"},
    {"FD_SendMobileMsgWhenFree", "短信监控赠送"}, {"FD_CanStore", "可存酒"}, {"FD_CanModifyPrice", "可修改单价"},
    {"FD_CanDiscount", "允许打折"},     {"FD_IfPack", "套餐"},                {"FD_DianZuanFlag", "点钻项"},
    {"FD_LimitToFree", "非卖品"},       {"FD_NotInServiceMoney", "不计服务费"}, {"FD_IfFlowerItem", "花单点跳项"},
    {"FD_IfOverLowRoomPrice", "必须超最低消费后才可点"}};

} // namespace

TfrmFood::TfrmFood(QWidget *parent)
    : QDialog(parent)
    , m_connection(Sysset ? &Sysset->acOkSys : nullptr)
{
    setObjectName(QStringLiteral("frmFood"));
    setWindowTitle(QStringLiteral("菜品设置"));

    gbFoodType = new QGroupBox(QStringLiteral("菜品类别"), this);
    tvFoodType = new ItemGroupTree(gbFoodType);
    tvFoodType->setObjectName(QStringLiteral("tvFoodType"));
    auto *treeLayout = new QVBoxLayout(gbFoodType);
    treeLayout->addWidget(tvFoodType);

    qryFoodList = new db::Dataset(m_connection, this);
    grdFoodList = new controls::ResultGrid(this);
    grdFoodList->setObjectName(QStringLiteral("grdFoodList"));
    QList<GridColumn> columns{
        GridColumn(QStringLiteral("FD_No"), QStringLiteral("编号")).withWidth(60),
        GridColumn(QStringLiteral("FD_BarCodeNo"), QStringLiteral("条码")).withWidth(90),
        GridColumn(QStringLiteral("FD_Name"), QStringLiteral("菜品名称")).withWidth(130),
        GridColumn(QStringLiteral("FD_InputCode"), QStringLiteral("拼音码")).withWidth(70),
        GridColumn(QStringLiteral("FD_OrderNum"), QStringLiteral("排序")).withWidth(45),
        GridColumn(QStringLiteral("FT_Name"), QStringLiteral("菜品类别")).withWidth(80),
        GridColumn(QStringLiteral("FD_PrintType"), QStringLiteral("出品")).withWidth(40),
        GridColumn(QStringLiteral("FD_Monad"), QStringLiteral("单位")).withWidth(40),
    };
    const QList<QPair<const char *, const char *>> flags{
        {"FD_ShowInRoom", "包房"}, {"FD_ShowInHall", "大厅"},         {"FD_ShowInShop", "超市"},     {"FD_IfUsed", "启用"},
        {"FD_IfHot", "推荐"},      {"FD_IfPack", "套餐"},             {"FD_CanDiscount", "打折"},    {"FD_CanReward", "提成"},
        {"FD_IfLowLimitPrice", "低消内"}, {"FD_NotInServiceMoney", "不计服务费"}, {"FD_CanStore", "可存酒"}};
    for (const auto &[field, caption] : flags)
        columns << GridColumn(QLatin1String(field), QString::fromUtf8(caption)).asCheckBox().withWidth(45);
    columns << GridColumn(QStringLiteral("HP_Name"), QStringLiteral("库存货品")).withWidth(100)
            << GridColumn(QStringLiteral("FD_NetPrice"), QStringLiteral("成本价"), QStringLiteral("0.00")).withWidth(65)
            << GridColumn(QStringLiteral("FD_JieJiuJia"), QStringLiteral("借酒价"), QStringLiteral("0.00")).withWidth(65);
    for (int i = 1; i <= 8; ++i)
        columns << GridColumn(QStringLiteral("FD_Price%1").arg(i), QStringLiteral("价格%1").arg(i), QStringLiteral("0.00")).withWidth(65);
    grdFoodList->setColumns(columns);
    grdFoodList->setDataset(qryFoodList);
    m_emptyText = new controls::GridEmptyText(grdFoodList, QStringLiteral("无消费记录"));

    pages = new QTabWidget(this);
    pages->addTab(buildCommissionPage(), QStringLiteral("提成方案"));
    pages->addTab(buildBasicsPage(), QStringLiteral("基本信息设置"));

    btnSave = new QPushButton(QStringLiteral("&保存(&S)"), this);
    btnExport = new QPushButton(QStringLiteral("&O.导出"), this);
    btnClose = new QPushButton(QStringLiteral("返回(&C)"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnSave, btnExport, btnClose}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    // The item list keeps ten rows in view above the tall settings pages; a window too small
    // for both scrolls as a whole.
    grdFoodList->setLeastRowsShown(10);
    auto *right = new QSplitter(Qt::Vertical, this);
    right->addWidget(grdFoodList);
    right->addWidget(pages);
    right->setStretchFactor(0, 2);
    right->setStretchFactor(1, 3);
    auto *body = new QHBoxLayout;
    body->addWidget(gbFoodType, 1);
    body->addWidget(right, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1240, 780);

    connect(tvFoodType, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvFoodTypeClick(node); });
    connect(btnSave, &QPushButton::clicked, this, &TfrmFood::btnSaveClick);
    connect(btnExport, &QPushButton::clicked, this, &TfrmFood::btnExportClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(qryFoodList, &db::Dataset::currentChanged, this, [this] {
        if (!m_reopening)
            itemChanged();
    });

    try {
        tvFoodType->load(m_connection);
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
    if (tvFoodType->topLevelItemCount() > 0) {
        m_chosenNode = tvFoodType->topLevelItem(0);
        tvFoodType->setCurrentItem(m_chosenNode);
    }
    reopenItems(QString());
}

QString TfrmFood::foodListSql()
{
    return QStringLiteral("Select FDS.FDS_Name, FT.FDS_ID, FT.FT_Name, FD.*, A1.FDA_Name as FD_AddsName1, A2.FDA_Name as FD_AddsName2,"
                          " HP.HP_Name From FoodTypeForSum FDS Inner Join FoodType FT On FDS.FDS_ID=FT.FDS_ID"
                          " Inner Join Food FD On FT.FT_No=FD.FT_No"
                          " Left Join FoodAddsInfo A1 On FD.FD_AddsNo1=A1.FDA_No"
                          " Left Join FoodAddsInfo A2 On FD.FD_AddsNo2=A2.FDA_No"
                          " Left Join CK_HuoPin HP On FD.FD_WaveInterFaceCode=HP.HP_No");
}

QDoubleSpinBox *TfrmFood::amountEdit(QWidget *parent, const QString &column, int decimals, QHash<QString, QDoubleSpinBox *> &into)
{
    // Whole-number edits still take a typed fraction, which the save takes whole.
    QDoubleSpinBox *edit = decimals == 0 ? commission::wholeAmountEdit(parent) : commission::amountEdit(parent, decimals);
    edit->setObjectName(QStringLiteral("edt") + column);
    into.insert(column, edit);
    return edit;
}

QWidget *TfrmFood::buildCommissionPage()
{
    auto *page = new QWidget(this);
    auto *waiters = new QGroupBox(QStringLiteral("服务员提成"), page);
    auto *waiterForm = new QGridLayout(waiters);
    chkLuoDanTiCheng = new QCheckBox(QStringLiteral("服务员提成"), waiters);
    waiterForm->addWidget(chkLuoDanTiCheng, 0, 0, 1, 4);
    int row = 1;
    int column = 0;
    for (const AmountField &field : kWaiterFields) {
        waiterForm->addWidget(new QLabel(QString::fromUtf8(field.caption), waiters), row, column);
        waiterForm->addWidget(amountEdit(waiters, QLatin1String(field.column), field.decimals, amounts), row, column + 1);
        column = column == 0 ? 2 : 0;
        row += column == 0 ? 1 : 0;
    }

    auto *clerks = new QGroupBox(QStringLiteral("业务提成"), page);
    auto *clerkForm = new QGridLayout(clerks);
    chkCanReward = new QCheckBox(QStringLiteral("业务提成:"), clerks);
    clerkForm->addWidget(chkCanReward, 0, 0, 1, 2);
    row = 1;
    for (const AmountField &field : kClerkFields) {
        clerkForm->addWidget(new QLabel(QString::fromUtf8(field.caption), clerks), row, 0);
        clerkForm->addWidget(amountEdit(clerks, QLatin1String(field.column), field.decimals, amounts), row++, 1);
    }
    for (const AmountField &field : kCostFields) {
        clerkForm->addWidget(new QLabel(QString::fromUtf8(field.caption), clerks), row, 0);
        clerkForm->addWidget(amountEdit(clerks, QLatin1String(field.column), field.decimals, amounts), row++, 1);
    }

    auto *draws = new QGroupBox(QStringLiteral("现抽"), page);
    auto *drawForm = new QGridLayout(draws);
    chkXianChouGuoDiXiao = new QCheckBox(QStringLiteral("现抽需过低消"), draws);
    drawForm->addWidget(chkXianChouGuoDiXiao, 0, 0, 1, 2);
    row = 1;
    for (const AmountField &field : kDrawFields) {
        drawForm->addWidget(new QLabel(QString::fromUtf8(field.caption), draws), row, 0);
        drawForm->addWidget(amountEdit(draws, QLatin1String(field.column), field.decimals, amounts), row++, 1);
    }

    auto *top = new QHBoxLayout;
    top->addWidget(waiters, 3);
    top->addWidget(clerks, 2);
    top->addWidget(draws, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(buildRulesGroup(), 1);
    return page;
}

QWidget *TfrmFood::buildRulesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("特殊时间提成"), this);
    controls::SettingsListDescription d;
    d.keyField = QStringLiteral("FTSTCS_ID");
    const QStringList dayColumns{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                                 QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("日")};
    for (int day = 0; day < 7; ++day)
        d.columns << GridColumn(QStringLiteral("FTSTCS_Day%1").arg(day + 1), dayColumns[day]).asCheckBox().withWidth(28);
    d.columns << GridColumn(QStringLiteral("FTSTCS_SpecialDay"), QStringLiteral("特殊")).asCheckBox().withWidth(36)
              << GridColumn(QStringLiteral("FTSTCS_BeginDate"), QStringLiteral("开始日"), QStringLiteral("yyyy-MM-dd")).withWidth(80)
              << GridColumn(QStringLiteral("FTSTCS_EndDate"), QStringLiteral("结束日"), QStringLiteral("yyyy-MM-dd")).withWidth(80)
              << GridColumn(QStringLiteral("FTSTCS_BeginTime"), QStringLiteral("开始时")).withWidth(65)
              << GridColumn(QStringLiteral("FTSTCS_EndTime"), QStringLiteral("结束时")).withWidth(65)
              << GridColumn(QStringLiteral("FTSTCS_LuoDanTiChengE"), QStringLiteral("落单提"), QStringLiteral("0")).withWidth(50)
              << GridColumn(QStringLiteral("FTSTCS_DingFangXianChouE"), QStringLiteral("订房抽"), QStringLiteral("0")).withWidth(50)
              << GridColumn(QStringLiteral("FTSTCS_CXMTDuoChouE"), QStringLiteral("模特多抽"), QStringLiteral("0")).withWidth(60)
              << GridColumn(QStringLiteral("FTSTCS_CXMTDanChouE"), QStringLiteral("模特单抽"), QStringLiteral("0")).withWidth(60)
              << GridColumn(QStringLiteral("FTSTCS_SaleXianChouE"), QStringLiteral("推单抽"), QStringLiteral("0")).withWidth(50);
    d.saveCaption = QStringLiteral("&保存");
    d.statement = [this] {
        return QStringLiteral("Select * From FoodTeShuTiChengSet Where FTSTCS_FoodNo=") + db::sqlQuote(currentFoodNo());
    };
    d.load = [this](const db::Dataset &row) {
        for (int day = 0; day < 7; ++day)
            chkDays[day]->setChecked(ticked(row, QStringLiteral("FTSTCS_Day%1").arg(day + 1)));
        chkSpecialDay->setChecked(ticked(row, QStringLiteral("FTSTCS_SpecialDay")));
        // A null date clears its edit (asDate() would answer the zero date 1899-12-30).
        for (const auto &[edit, field] : {std::pair{edtBeginDate, QStringLiteral("FTSTCS_BeginDate")},
                                          std::pair{edtEndDate, QStringLiteral("FTSTCS_EndDate")}}) {
            const db::Field date = row.fieldByName(field);
            edit->setDate(date.isNull() ? QDate() : date.asDate());
        }
        edtBeginTime->setTime(QTime::fromString(rowText(row, QStringLiteral("FTSTCS_BeginTime")), kTimeFormat));
        edtEndTime->setTime(QTime::fromString(rowText(row, QStringLiteral("FTSTCS_EndTime")), kTimeFormat));
        for (auto it = ruleAmounts.cbegin(); it != ruleAmounts.cend(); ++it)
            it.value()->setValue(commission::wholeValue(row, it.key()));
    };
    d.clearForNew = [this](NewRowReason reason) {
        if (reason == NewRowReason::NoRows)
            return; // the edits keep their values
        edtBeginDate->setDate({});
        edtEndDate->setDate({});
        edtBeginTime->setTime(QTime(0, 0, 0));
        edtEndTime->setTime(QTime(23, 59, 59));
        for (QDoubleSpinBox *edit : std::as_const(ruleAmounts))
            edit->setValue(0);
    };
    d.check = [this] {
        if (currentFoodNo().isEmpty())
            return false;
        const QString refusal = commission::specialRuleRefusal(edtBeginTime->time(), edtEndTime->time(), chkSpecialDay->isChecked(),
                                                               edtBeginDate->date(), edtEndDate->date());
        if (refusal.isEmpty())
            return true;
        ShowMsg(refusal);
        if (chkSpecialDay->isChecked() && !edtBeginDate->date().isValid())
            edtBeginDate->setFocus();
        else if (chkSpecialDay->isChecked())
            edtEndDate->setFocus();
        else
            edtEndTime->setFocus();
        return false;
    };
    d.write = [this](db::Connection &c, const QVariant &id) -> QVariant {
        QStringList columns;
        QStringList values;
        for (int day = 0; day < 7; ++day) {
            columns << QStringLiteral("FTSTCS_Day%1").arg(day + 1);
            values << (chkDays[day]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
        const bool special = chkSpecialDay->isChecked();
        columns << QStringLiteral("FTSTCS_SpecialDay") << QStringLiteral("FTSTCS_BeginDate") << QStringLiteral("FTSTCS_EndDate")
                << QStringLiteral("FTSTCS_BeginTime") << QStringLiteral("FTSTCS_EndTime");
        values << (special ? QStringLiteral("1") : QStringLiteral("0"))
               << (special ? db::sqlDate(edtBeginDate->date()) : QStringLiteral("Null"))
               << (special ? db::sqlDate(edtEndDate->date()) : QStringLiteral("Null"))
               << db::sqlQuote(edtBeginTime->time().toString(kTimeFormat)) << db::sqlQuote(edtEndTime->time().toString(kTimeFormat));
        for (const AmountField &field : kRuleFields) {
            columns << QLatin1String(field.column);
            values << QString::number(qint64(commission::wholeAmount(ruleAmounts.value(QLatin1String(field.column))->value())));
        }
        if (id.isNull()) { // a new rule belongs to the item chosen
            columns.prepend(QStringLiteral("FTSTCS_FoodNo"));
            values.prepend(db::sqlQuote(currentFoodNo()));
        }
        return commission::writeSettingsRow(c, {QStringLiteral("FoodTeShuTiChengSet"), QStringLiteral("FTSTCS_ID"), columns, values}, id);
    };
    d.remove = [](db::Connection &c, const QVariant &id) {
        c.execute(QStringLiteral("Delete From FoodTeShuTiChengSet Where FTSTCS_ID=%1").arg(id.toLongLong()));
    };
    lstTeShu = new controls::SettingsList(d, m_connection, group);
    lstTeShu->setObjectName(QStringLiteral("lstTeShu"));

    auto *editor = new QWidget(lstTeShu);
    auto *form = new QGridLayout(editor);
    form->setContentsMargins(0, 0, 0, 0);
    auto *days = new QHBoxLayout;
    for (const QString &caption : kDayCaptions) {
        chkDays << new QCheckBox(caption, editor);
        days->addWidget(chkDays.last());
    }
    chkSpecialDay = new QCheckBox(QStringLiteral("特殊日期"), editor);
    days->addWidget(chkSpecialDay);
    days->addStretch(1);
    form->addLayout(days, 0, 0, 1, 6);
    edtBeginDate = new TMaskDate(editor);
    edtEndDate = new TMaskDate(editor);
    edtBeginTime = new QTimeEdit(editor);
    edtEndTime = new QTimeEdit(editor);
    for (QTimeEdit *edit : {edtBeginTime, edtEndTime}) {
        edit->setDisplayFormat(kTimeFormat);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    edtBeginTime->setTime(QTime(0, 0, 0));
    edtEndTime->setTime(QTime(23, 59, 59));
    form->addWidget(new QLabel(QStringLiteral("特殊开始日期:"), editor), 1, 0);
    form->addWidget(edtBeginDate, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("特殊结束日期:"), editor), 1, 2);
    form->addWidget(edtEndDate, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("开始时段:"), editor), 2, 0);
    form->addWidget(edtBeginTime, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("结束时段:"), editor), 2, 2);
    form->addWidget(edtEndTime, 2, 3);
    int row = 3;
    int column = 0;
    for (const AmountField &field : kRuleFields) {
        form->addWidget(new QLabel(QString::fromUtf8(field.caption), editor), row, column);
        form->addWidget(amountEdit(editor, QLatin1String(field.column), field.decimals, ruleAmounts), row, column + 1);
        column = column == 0 ? 2 : 0;
        row += column == 0 ? 1 : 0;
    }
    auto *hint = new QLabel(QStringLiteral("例如从22:00到02:00\n12:00:00--23:59:59\n00:00:00--02:00:00"), editor);
    form->addWidget(hint, 1, 4, 4, 2);
    lstTeShu->setEditor(editor);

    auto *layout = new QVBoxLayout(group);
    layout->addWidget(lstTeShu);
    return group;
}

QWidget *TfrmFood::buildBasicsPage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    int row = 0;
    int column = 0;
    const auto place = [&](const QString &caption, QWidget *widget) {
        if (!caption.isEmpty())
            grid->addWidget(new QLabel(caption, page), row, column);
        grid->addWidget(widget, row, column + 1);
        column += 2;
        if (column >= 8) {
            column = 0;
            ++row;
        }
    };
    for (const BasicField &field : kBasicTexts) {
        const QStringList columns = QString::fromLatin1(field.column).split(u'|');
        auto *boxes = columns.size() > 1 ? new QWidget(page) : nullptr;
        auto *row = boxes ? new QHBoxLayout(boxes) : nullptr;
        if (row)
            row->setContentsMargins(0, 0, 0, 0);
        for (const QString &column : columns) {
            auto *edit = new QLineEdit(boxes ? boxes : page);
            edit->setReadOnly(true);
            edit->setEnabled(false);
            edit->setObjectName(QStringLiteral("edt") + column);
            basics.insert(column, edit);
            if (row)
                row->addWidget(edit);
            else
                place(QString::fromUtf8(field.caption), edit);
        }
        if (boxes)
            place(QString::fromUtf8(field.caption), boxes);
    }
    const QList<QPair<const char *, QStringList>> lists{
        {"FD_PrintType", {"A", "B", "C", "D", "E", "F", "G"}},
        {"FD_Monad", {"支", "杯", "份", "盒", "听", "瓶", "包", "束", "套", "打", "半打"}},
        {"FD_WineType", {"非酒类", "洋酒类", "红酒类", "啤酒类", "香槟类"}}};
    const QStringList listCaptions{QStringLiteral("出品:"), QStringLiteral("单位:"), QStringLiteral("酒类分类:")};
    for (int i = 0; i < lists.size(); ++i) {
        auto *box = new QComboBox(page);
        box->addItems(lists[i].second);
        box->setEnabled(false);
        basics.insert(QLatin1String(lists[i].first), box);
        place(listCaptions[i], box);
    }
    place(QStringLiteral("赠送存酒价:"), amountEdit(page, QStringLiteral("FD_FreePrice"), 2, amounts));
    if (column != 0) {
        column = 0;
        ++row;
    }
    for (const BasicField &field : kBasicFlags) {
        auto *box = new QCheckBox(QString::fromUtf8(field.caption), page);
        box->setEnabled(false);
        basics.insert(QLatin1String(field.column), box);
        place(QString(), box);
    }
    auto *unbound = new QCheckBox(QStringLiteral("可异吧台取"), page);
    unbound->setEnabled(false);
    place(QString(), unbound);
    if (column != 0) {
        column = 0;
        ++row;
    }

    auto *stock = new QGroupBox(QStringLiteral("库存货品代码"), page);
    auto *stockLayout = new QHBoxLayout(stock);
    rbDanXiang = new QRadioButton(QStringLiteral("单项对应"), stock);
    rbDuoXiang = new QRadioButton(QStringLiteral("多项配方"), stock);
    rbDanXiang->setEnabled(false);
    rbDuoXiang->setEnabled(false);
    stockLayout->addWidget(rbDanXiang);
    stockLayout->addWidget(rbDuoXiang);
    grid->addWidget(stock, row, 0, 1, 4);

    auto *formula = new QGroupBox(QStringLiteral("原料配方"), page);
    qryFormula = new db::Dataset(m_connection, this);
    grdFormula = new controls::ResultGrid(formula);
    grdFormula->setDataset(qryFormula);
    grdFormula->setColumns({GridColumn(QStringLiteral("HP_Name"), QStringLiteral("原材料")).withWidth(160),
                            GridColumn(QStringLiteral("FDF_Quantity"), QStringLiteral("数量"), QStringLiteral("0.00")).withWidth(70)});
    auto *formulaLayout = new QVBoxLayout(formula);
    formulaLayout->addWidget(grdFormula);
    grid->addWidget(formula, row, 4, 3, 4);
    grid->setRowStretch(row + 2, 1);
    return page;
}

QString TfrmFood::currentFoodNo() const
{
    if (!qryFoodList->isActive() || qryFoodList->currentIndex() < 0)
        return {};
    return qryFoodList->fieldByName(QStringLiteral("FD_No")).asString().trimmed();
}

void TfrmFood::tvFoodTypeClick(QTreeWidgetItem *node)
{
    const ItemGroupRec *rec = tvFoodType->record(node);
    if (!rec)
        return;
    gbFoodType->setTitle(rec->Name);
    m_chosenNode = node;
    if (!qryFoodList->isActive())
        return;
    {
        const QScopedValueRollback busy(m_reopening, true);
        if (const auto filter = tvFoodType->filterOf(node))
            qryFoodList->setFilter(filter);
        else
            qryFoodList->clearFilter();
        qryFoodList->first();
    }
    m_emptyText->update();
    itemChanged();
}

void TfrmFood::reopenItems(const QString &foodNo)
{
    {
        const QScopedValueRollback busy(m_reopening, true);
        qryFoodList->close();
        qryFoodList->setSql(foodListSql());
        if (OpenQuerySafe(*qryFoodList)) {
            if (const auto filter = tvFoodType->filterOf(m_chosenNode))
                qryFoodList->setFilter(filter);
            if (foodNo.isEmpty()
                || !qryFoodList->locate(QStringLiteral("FD_No"), foodNo, db::LocateOptions(db::LocateOption::CaseInsensitive)))
                qryFoodList->first();
        }
    }
    m_emptyText->update();
    itemChanged();
}

void TfrmFood::itemChanged()
{
    const bool item = !currentFoodNo().isEmpty();
    btnSave->setEnabled(item);
    lstTeShu->addButton()->setEnabled(item);
    lstTeShu->saveButton()->setEnabled(item);
    if (!item) {
        lstTeShu->deleteButton()->setEnabled(false);
        return; // the edits keep showing the item shown before
    }
    loadItem();
    lstTeShu->reopen();
}

void TfrmFood::loadItem()
{
    const db::Dataset &row = *qryFoodList;
    const commission::FoodCommissionSettings s = commission::FoodCommissionSettings::fromRow(row);
    chkLuoDanTiCheng->setChecked(s.luoDanTiCheng);
    chkCanReward->setChecked(s.canReward);
    chkXianChouGuoDiXiao->setChecked(s.xianChouGuoDiXiao);
    // Whole-number settings show whole; costs, the factor and both prices as stored ("借酒价"
    // too, so that a save without a change keeps what was entered).
    static const QStringList decimalColumns{QStringLiteral("FD_DanPingXiShu"), QStringLiteral("FD_NetPrice"),
                                            QStringLiteral("FD_FreePrice"), QStringLiteral("FD_JieJiuJia")};
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
        const double value = row.fieldByName(it.key()).asFloat();
        it.value()->setValue(decimalColumns.contains(it.key()) ? value : double(qRound(value)));
    }
    loadBasics();
}

void TfrmFood::loadBasics()
{
    const db::Dataset &row = *qryFoodList;
    for (auto it = basics.cbegin(); it != basics.cend(); ++it) {
        if (auto *edit = qobject_cast<QLineEdit *>(it.value()))
            edit->setText(rowText(row, it.key()));
        else if (auto *box = qobject_cast<QCheckBox *>(it.value()))
            box->setChecked(ticked(row, it.key()));
    }
    auto *monad = static_cast<QComboBox *>(basics.value(QStringLiteral("FD_Monad")));
    monad->setCurrentIndex(monad->findText(rowText(row, QStringLiteral("FD_Monad"))));
    auto *printType = static_cast<QComboBox *>(basics.value(QStringLiteral("FD_PrintType")));
    printType->setCurrentIndex(printType->findText(rowText(row, QStringLiteral("FD_PrintType"))));
    auto *wine = static_cast<QComboBox *>(basics.value(QStringLiteral("FD_WineType")));
    const int wineType = row.fieldByName(QStringLiteral("FD_WineType")).asInteger();
    wine->setCurrentIndex(wineType >= 0 && wineType < wine->count() ? wineType : -1);

    const bool formula = row.fieldByName(QStringLiteral("FD_WaveInterFaceMode")).asInteger() != 0;
    (formula ? rbDuoXiang : rbDanXiang)->setChecked(true);
    qryFormula->close();
    if (formula) {
        qryFormula->setSql(QStringLiteral("Select HP.HP_Name, FDF.FDF_Quantity, FDF.FDF_ID From FoodFormula FDF"
                                          " Inner Join CK_HuoPin HP On FDF.HP_No=HP.HP_No Where FDF.FD_No=")
                           + db::sqlQuote(currentFoodNo()));
        OpenQuerySafe(*qryFormula);
    }
}

bool TfrmFood::btnSaveClick()
{
    const QString foodNo = currentFoodNo();
    if (foodNo.isEmpty())
        return false;
    commission::FoodCommissionSettings s;
    s.luoDanTiCheng = chkLuoDanTiCheng->isChecked();
    s.canReward = chkCanReward->isChecked();
    s.xianChouGuoDiXiao = chkXianChouGuoDiXiao->isChecked();
    const auto value = [this](const char *column) { return amounts.value(QLatin1String(column))->value(); };
    s.ldDfXf = value("FD_TC_LD_DF_XF");
    s.ldDfHyf = value("FD_TC_LD_DF_HYF");
    s.ldStXf = value("FD_TC_LD_ST_XF");
    s.ldStHyf = value("FD_TC_LD_ST_HYF");
    s.ccDfXf = value("FD_TC_CC_DF_XF");
    s.ccDfHyf = value("FD_TC_CC_DF_HYF");
    s.ccStXf = value("FD_TC_CC_ST_XF");
    s.ccStHyf = value("FD_TC_CC_ST_HYF");
    s.ywXf = value("FD_TC_YW_XF");
    s.ywHyf = value("FD_TC_YW_HYF");
    s.danPingXiShu = value("FD_DanPingXiShu");
    s.dingFangXianChou = value("FD_DingFangXianChouE");
    s.cxmtDuoChou = value("FD_CXMTDuoChouE");
    s.cxmtDanChou = value("FD_CXMTDanChouE");
    s.saleXianChou = value("FD_SaleXianChouE");
    s.jieJiuJia = value("FD_JieJiuJia");
    s.netPrice = value("FD_NetPrice");
    s.freePrice = value("FD_FreePrice");
    try {
        SetBusyCursor(true);
        db::WriteTransaction transaction(*m_connection);
        m_connection->execute(s.updateSql(foodNo));
        transaction.commit();
        SetBusyCursor(false);
    } catch (const db::DbError &error) {
        SetBusyCursor(false);
        ShowExceptionMessage(error);
        return false;
    }
    reopenItems(foodNo);
    return true;
}

void TfrmFood::btnExportClick()
{
    GridEhExportToXls(grdFoodList);
}
