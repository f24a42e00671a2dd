#include "gifts/frmInputFolio.h"

#include "bills/BillCodes.h"
#include "bills/BillLineColors.h"
#include "bills/BillMoney.h"
#include "gifts/GiftPickerFilters.h"
#include "gifts/GiftPickerPages.h"
#include "gifts/GiftPickerPainting.h"
#include "gifts/GiftPickerStatements.h"
#include "gifts/GiftPriceColumn.h"
#include "gifts/GiftSave.h"
#include "bills/NextAutoSerialNo.h"
#include "controls/PinyinKeyboard.h"
#include "controls/TouchCellGrid.h"
#include "gifts/frmInputQuantity.h"
#include "gifts/frmPackFoodChild.h"
#include "gifts/frmSelectAddInfo.h"
#include "gifts/frmSelectFlowerGirls.h"
#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/MessageBox.h"
#include "core/ModalRunner.h"
#include "core/Money.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/FieldValue.h"
#include "db/SqlQuote.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kWindowWidth = 1016;
constexpr int kWindowHeight = 710;
constexpr int kKeySize = 40;     // the smallest key a finger hits reliably
constexpr int kCommandHeight = 42;
// Two lines of an item's name above its price and unit.
constexpr int kFoodCellHeight = 53;
constexpr int kStatusPanels = 6;
constexpr int kMaxQuantity = 99;

const QString kAllLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
constexpr int kFoodLettersPerRow = 13;

QPushButton *commandButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(72, kCommandHeight);
    return button;
}

QString text(const db::Dataset &query, const QString &field)
{
    return query.fieldByName(field).asString();
}

} // namespace

TfrmInputFolio::TfrmInputFolio(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmInputFolio"));
    setWindowTitle(QStringLiteral("酒水消费"));
    db::Connection *connection = Sysset ? &Sysset->acOkSys : nullptr;
    qryFoodType = new db::Dataset(connection, this);
    qryFood = new db::Dataset(connection, this);
    qryFoodList = new db::Dataset(connection, this);
    cdsInputedFolio = new db::Dataset(nullptr, this);
    defineChosenFields();
    m_typeCells.resize(GiftPickerPages::kTypeCells);
    m_foodCells.resize(GiftPickerPages::kFoodCells);
    buildWindow();
    FillTypePage(1);
    FillFoodPage(1);
}

TfrmInputFolio::~TfrmInputFolio() = default;

void TfrmInputFolio::defineChosenFields()
{
    using db::FieldType;
    cdsInputedFolio->defineFields({
        {QStringLiteral("FD_No"), FieldType::String, 6},
        {QStringLiteral("F_FoodName"), FieldType::String, 30},
        {QStringLiteral("F_Price"), FieldType::Integer, 0},
        {QStringLiteral("F_Quantity"), FieldType::Integer, 0},
        {QStringLiteral("F_Monad"), FieldType::String, 4},
        {QStringLiteral("F_DisRate"), FieldType::Float, 0},
        {QStringLiteral("F_Money"), FieldType::Float, 0},
        {QStringLiteral("F_FreeFlag"), FieldType::String, 4},
        {QStringLiteral("F_AddsName1"), FieldType::String, 30},
        {QStringLiteral("F_AddsName2"), FieldType::String, 30},
        {QStringLiteral("F_Note"), FieldType::String, 30},
        {QStringLiteral("F_GroupID"), FieldType::Integer, 0},
        {QStringLiteral("F_IfPack"), FieldType::Integer, 0},
        {QStringLiteral("F_IfPackChild"), FieldType::Integer, 0},
        {QStringLiteral("F_AutoFreed"), FieldType::Integer, 0},
        {QStringLiteral("F_Flag"), FieldType::String, 2},
    });
    cdsInputedFolio->createDataSet();
}

// ---- Layout -------------------------------------------------------------------------------

void TfrmInputFolio::buildWindow()
{
    auto *status = new QHBoxLayout;
    status->setSpacing(2);
    for (int i = 0; i < kStatusPanels; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("sbTopPanel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumHeight(22);
        status->addWidget(panel, i == kStatusPanels - 1 ? 1 : 0);
        sbTop.append(panel);
    }
    sbTop[0]->setMinimumWidth(160);
    sbTop[1]->setMinimumWidth(200);
    sbTop[2]->setMinimumWidth(180);
    sbTop[3]->setMinimumWidth(80);
    sbTop[4]->setMinimumWidth(120);

    auto *body = new QHBoxLayout;
    body->addWidget(createTypeGroup());
    body->addWidget(createFoodArea(), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(status);
    layout->addLayout(body, 1);
    layout->addWidget(createChosenGrid());
    resize(kWindowWidth, kWindowHeight);
}

QWidget *TfrmInputFolio::createTypeGroup()
{
    auto *group = new QGroupBox(QStringLiteral("选择菜品类别"), this);
    group->setFixedWidth(236);
    grdFoodType = new TouchCellGrid(GiftPickerPages::kTypeColumns, GiftPickerPages::kTypeRows,
                                    [this](QPainter &painter, const QRect &rect, int cell, bool highlighted) {
                                        const auto &type = m_typeCells.at(size_t(cell));
                                        GiftPickerPainting::paintTypeCell(painter, rect, type ? &*type : nullptr, highlighted);
                                    },
                                    group);
    grdFoodType->setObjectName(QStringLiteral("grdFoodType"));
    btnFoodTypePageUp = commandButton(QStringLiteral("上页"), "btnFoodTypePageUp", group);
    btnFoodTypePageDown = commandButton(QStringLiteral("下页"), "btnFoodTypePageDown", group);
    auto *pages = new QHBoxLayout;
    pages->addWidget(btnFoodTypePageUp);
    pages->addWidget(btnFoodTypePageDown);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grdFoodType, 1);
    layout->addLayout(pages);

    connect(grdFoodType, &TouchCellGrid::cellTapped, this, &TfrmInputFolio::typeCellClick);
    connect(btnFoodTypePageUp, &QPushButton::clicked, this,
            [this] { FillTypePage(GiftPickerPages::stepPage(TypePage, -1, TypePageCount)); });
    connect(btnFoodTypePageDown, &QPushButton::clicked, this,
            [this] { FillTypePage(GiftPickerPages::stepPage(TypePage, 1, TypePageCount)); });
    return group;
}

QWidget *TfrmInputFolio::createFoodArea()
{
    auto *area = new QWidget(this);

    letterKeys = new PinyinKeyboard(kAllLetters, false, kFoodLettersPerRow, area);
    for (QPushButton *key : letterKeys->letterKeys())
        key->setFixedSize(kKeySize, kKeySize);
    connect(letterKeys, &PinyinKeyboard::letterPressed, this, &TfrmInputFolio::letterClick);
    auto *codeLabel = new QLabel(QStringLiteral("拼音"), area);
    edtInputCode = new QLineEdit(area);
    edtInputCode->setObjectName(QStringLiteral("edtInputCode"));
    edtInputCode->setReadOnly(true);
    edtInputCode->setFocusPolicy(Qt::NoFocus);
    edtInputCode->setMinimumHeight(kKeySize);
    edtInputCode->setMaximumWidth(110);
    btnBackSpace = commandButton(QStringLiteral("&C清除"), "btnBackSpace", area);
    btnBackSpace->setMinimumSize(80, kKeySize);
    connect(btnBackSpace, &QPushButton::clicked, this, &TfrmInputFolio::btnBackSpaceClick);
    auto *keys = new QHBoxLayout;
    keys->setSpacing(6);
    keys->addWidget(letterKeys);
    keys->addWidget(codeLabel);
    keys->addWidget(edtInputCode);
    keys->addWidget(btnBackSpace);
    keys->addStretch(1);

    grdFood = new TouchCellGrid(GiftPickerPages::kFoodColumns, GiftPickerPages::kFoodRows,
                                [this](QPainter &painter, const QRect &rect, int cell, bool highlighted) {
                                    const auto &food = m_foodCells.at(size_t(cell));
                                    GiftPickerPainting::paintFoodCell(painter, rect, food ? &*food : nullptr, highlighted);
                                },
                                area);
    grdFood->setObjectName(QStringLiteral("grdFood"));
    grdFood->setMinimumHeight(GiftPickerPages::kFoodRows * kFoodCellHeight);
    connect(grdFood, &TouchCellGrid::cellTapped, this, &TfrmInputFolio::foodCellClick);

    btnSelect = commandButton(QStringLiteral("点选"), "btnSelect", area);
    btnPageUp = commandButton(QStringLiteral("上页"), "btnPageUp", area);
    btnPageDown = commandButton(QStringLiteral("下页"), "btnPageDown", area);
    btnDelete = commandButton(QStringLiteral("删除"), "btnDelete", area);
    btnFreeFolio = commandButton(QStringLiteral("确认赠送"), "btnFreeFolio", area);
    btnFreeFolio->setMinimumWidth(110);
    btnReturn = commandButton(QStringLiteral("返回"), "btnReturn", area);
    pnlMoney = new QLabel(QStringLiteral("0"), area);
    pnlMoney->setObjectName(QStringLiteral("pnlMoney"));
    pnlMoney->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlMoney->setFrameShape(QFrame::Panel);
    pnlMoney->setFrameShadow(QFrame::Sunken);
    pnlMoney->setMinimumSize(130, kCommandHeight);
    QFont large = pnlMoney->font();
    large.setBold(true);
    large.setPointSize(16);
    pnlMoney->setFont(large);
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {btnSelect, btnPageUp, btnPageDown, btnDelete})
        commands->addWidget(button);
    commands->addStretch(1);
    commands->addWidget(pnlMoney);
    commands->addWidget(btnFreeFolio);
    commands->addWidget(btnReturn);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmInputFolio::btnSelectClick);
    connect(btnPageUp, &QPushButton::clicked, this,
            [this] { FillFoodPage(GiftPickerPages::stepPage(FoodPage, -1, FoodPageCount)); });
    connect(btnPageDown, &QPushButton::clicked, this,
            [this] { FillFoodPage(GiftPickerPages::stepPage(FoodPage, 1, FoodPageCount)); });
    connect(btnDelete, &QPushButton::clicked, this, &TfrmInputFolio::btnDeleteClick);
    connect(btnFreeFolio, &QPushButton::clicked, this, &TfrmInputFolio::btnFreeFolioClick);
    connect(btnReturn, &QPushButton::clicked, this, &TfrmInputFolio::btnReturnClick);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(keys);
    layout->addWidget(grdFood, 1);
    layout->addLayout(commands);
    return area;
}

QWidget *TfrmInputFolio::createChosenGrid()
{
    grdInputedFolio = new controls::ResultGrid(this);
    grdInputedFolio->setObjectName(QStringLiteral("grdInputedFolio"));
    const auto column = [](const char *field, const char *caption, int width) {
        return controls::GridColumn(QLatin1String(field), QString::fromUtf8(caption)).withoutTitleSort().withWidth(width);
    };
    grdInputedFolio->setColumns({
        column("FD_No", "编号", 70),
        column("F_FoodName", "消费项目", 180),
        column("F_Price", "单价", 60),
        column("F_Quantity", "数量", 50),
        column("F_Monad", "单位", 50),
        column("F_DisRate", "折扣率", 60),
        controls::GridColumn(QStringLiteral("F_Money"), QStringLiteral("金额"), QStringLiteral("0.00")).withoutTitleSort().withWidth(80),
        column("F_FreeFlag", "赠", 30),
        column("F_AddsName1", "出品要求1", 110),
        column("F_AddsName2", "出品要求2", 110),
        column("F_Note", "备注", 120),
    });
    grdInputedFolio->setDataset(cdsInputedFolio);
    grdInputedFolio->setFooterVisible(false);
    QTableView *view = grdInputedFolio->view();
    view->setItemDelegate(new RowColorDelegate(
        [lines = cdsInputedFolio](int row) {
            const auto value = [lines, row](const char *field) { return lines->valueAt(row, lines->fieldIndex(QLatin1String(field))); };
            return GiftPickerPainting::chosenLineColor(value("F_IfPack").toInt() == 1, value("F_IfPackChild").toInt() == 1,
                                                       value("F_Flag").toString() == LineKind::Gift, value("F_AutoFreed").toInt() == 1);
        },
        view));
    view->verticalHeader()->setDefaultSectionSize(kKeySize - 10);
    grdInputedFolio->setFixedHeight(118); // the titles and three lines
    emptyText = new controls::GridEmptyText(grdInputedFolio, QStringLiteral("无已选酒水"));
    return grdInputedFolio;
}

// ---- Loading and paging ---------------------------------------------------------------------

bool TfrmInputFolio::InitFoodPicker(const QString &roomNo)
{
    // The price column is part of the statement's text: only a known price list may reach it.
    const std::optional<QString> priceColumn = GiftPriceColumn(PriceID);
    if (!priceColumn) {
        ShowMsg(InvalidPriceListMessage(PriceID));
        return false;
    }
    m_priceColumn = *priceColumn;
    sbTop[0]->setText(QStringLiteral("房台:") + RoomNo);

    db::Dataset room(qryFood->connection());
    room.setSql(QStringLiteral("Select R_RoomType From OK_Room Where R_No=") + db::sqlQuote(roomNo));
    if (OpenQuerySafe(room) && !room.isEmpty())
        RoomType = room.fieldByName(QStringLiteral("R_RoomType")).asInteger();

    qryFoodType->setSql(GiftPickerStatements::typesSql(Mode, LimitFreeLevel, FreeClerkNo));
    OpenQuerySafe(*qryFoodType);
    FillTypePage(1);

    const QString foods = GiftPickerStatements::foodsSql(Mode, LimitFreeLevel, FreeClerkNo, m_priceColumn, roomNo, RoomType);
    qryFood->setSql(foods);
    if (OpenQuerySafe(*qryFood)) {
        qryFoodList->setSql(foods);
        OpenQuerySafe(*qryFoodList);
    }
    FillFoodPage(1);
    showStatus();
    return true;
}

void TfrmInputFolio::showStatus()
{
    sbTop[1]->setText(QStringLiteral("赠送:") + FreeClerkName);
    if (Mode == GiftMode::StoredWine) {
        QString allowance;
        try {
            allowance = QString::number(BillMoney(*Sysset).GetClerkStoredWineGift(FreeClerkNo));
        } catch (const db::DbError &error) {
            ShowMsg(error.message());
        }
        sbTop[2]->setText(QStringLiteral("可送金额:") + allowance);
        sbTop[4]->setText(QStringLiteral("取存酒赠送"));
    } else {
        sbTop[2]->clear();
        sbTop[4]->setText(QStringLiteral("赠送"));
    }
}

QString TfrmInputFolio::statusText(int index) const
{
    return sbTop.value(index) ? sbTop.value(index)->text() : QString();
}

namespace {

void enablePageButtons(QPushButton *up, QPushButton *down, int page, int pageCount)
{
    up->setEnabled(pageCount >= 2 && page > 1);
    down->setEnabled(pageCount >= 2 && page < pageCount);
}

} // namespace

void TfrmInputFolio::FillTypePage(int page)
{
    const int records = qryFoodType->isActive() ? qryFoodType->recordCount() : 0;
    TypePageCount = qint16(GiftPickerPages::pageCount(records, GiftPickerPages::kTypeCells));
    TypePage = qint16(page);
    m_typeCells = GiftPickerPages::typePage(*qryFoodType, page);
    enablePageButtons(btnFoodTypePageUp, btnFoodTypePageDown, TypePage, TypePageCount);
    grdFoodType->update();
}

void TfrmInputFolio::FillFoodPage(int page)
{
    const int records = qryFood->isActive() ? qryFood->recordCount() : 0;
    FoodPageCount = GiftPickerPages::pageCount(records, GiftPickerPages::kFoodCells);
    FoodPage = page;
    m_foodCells = GiftPickerPages::foodPage(*qryFood, page);
    enablePageButtons(btnPageUp, btnPageDown, FoodPage, FoodPageCount);
    grdFood->update();
}

// ---- Filters --------------------------------------------------------------------------------

void TfrmInputFolio::foodFilterChanged()
{
    FillFoodPage(1);
}

void TfrmInputFolio::letterClick(QChar letter)
{
    edtInputCode->setText(edtInputCode->text() + letter);
    edtInputCode->setCursorPosition(int(edtInputCode->text().size()));
    GiftPickerFilters::filterByInputCode(*qryFood, edtInputCode->text());
    foodFilterChanged();
}

void TfrmInputFolio::btnBackSpaceClick()
{
    QString code = edtInputCode->text();
    code.chop(1);
    edtInputCode->setText(code);
    GiftPickerFilters::filterByInputCode(*qryFood, code);
    foodFilterChanged();
}

void TfrmInputFolio::typeCellClick(int cell)
{
    const std::optional<TFoodType> &type = typeCell(cell);
    if (!type)
        return;
    GiftPickerFilters::filterByType(*qryFood, type->TypeNo);
    foodFilterChanged();
}

// ---- Adding an item ---------------------------------------------------------------------------

void TfrmInputFolio::foodCellClick(int cell)
{
    grdFood->setCurrentCell(cell);
    btnSelectClick();
}

void TfrmInputFolio::btnSelectClick()
{
    const std::optional<TFood> &food = foodCell(grdFood->currentCell());
    if (!food)
        return;
    db::Connection *connection = qryFood->connection();
    if (!connection || !connection->isConnected()) {
        ShowMsg(QStringLiteral("网络数据连接暂时中断,请等网络恢复后再使用该功能!"));
        return;
    }
    if (!checkPickable(food->FoodNo))
        return;
    if (ChosenLines.holds(food->FoodNo)) {
        ShowMsg(QStringLiteral("你已经点选了该项,如需修改请删除后重点!"));
        return;
    }
    if (!askQuantity() || !askServingRequests() || !askFlowerPerformer())
        return;
    if (!AddFood())
        return;
    // The rates are raised before the grid is refilled, so the grid shows the rates the money uses.
    UpdateMoneyPanel();
    RefreshChosenGrid();
}

bool TfrmInputFolio::checkPickable(const QString &foodNo)
{
    // The item as it stands now: it may have been deleted or sold out since the grid was filled.
    db::Dataset item(qryFood->connection());
    item.setSql(QStringLiteral("Select FD_No,FD_IfUsed From Food Where FD_No=") + db::sqlQuote(foodNo));
    if (!OpenQuerySafe(item))
        return false;
    GiftPickerFilters::filterByFoodNo(*qryFoodList, foodNo);
    if (item.isEmpty() || !qryFoodList->isActive() || qryFoodList->isEmpty()) {
        ShowMsg(QStringLiteral("该菜品已被删除,选择无效!"));
        return false;
    }
    if (!item.fieldByName(QStringLiteral("FD_IfUsed")).asBoolean()) {
        ShowMsg(QStringLiteral("该菜品已缺货,选择无效!"));
        return false;
    }
    return true;
}

bool TfrmInputFolio::askQuantity()
{
    TfrmInputQuantity pad(this);
    pad.setMaximum(kMaxQuantity);
    if (RunModal(&pad) != mrOk)
        return false;
    Quantity = pad.value();
    AddsName1.clear();
    AddsName2.clear();
    return true;
}

bool TfrmInputFolio::askServingRequests()
{
    const QString group1 = text(*qryFoodList, QStringLiteral("FD_AddsNo1")).trimmed();
    const QString group2 = text(*qryFoodList, QStringLiteral("FD_AddsNo2")).trimmed();
    if (group1.isEmpty() && group2.isEmpty())
        return true;
    TfrmSelectAddInfo picker(this);
    for (const auto &[group, name] : {std::pair{group1, &AddsName1}, std::pair{group2, &AddsName2}}) {
        if (group.isEmpty())
            continue;
        picker.qryAddInfo->setSql(TfrmSelectAddInfo::addInfoSql(group));
        if (!OpenQuerySafe(*picker.qryAddInfo))
            return false;
        if (RunModal(&picker) == mrOk)
            *name = picker.AddsName();
    }
    return true;
}

bool TfrmInputFolio::askFlowerPerformer()
{
    if (!qryFoodList->fieldByName(QStringLiteral("FD_IfFlowerItem")).asBoolean())
        return true;
    TfrmSelectFlowerGirls picker(this);
    picker.qryFlowerGirls->setSql(TfrmSelectFlowerGirls::flowerGirlsSql());
    picker.qryDeductClerk->setSql(TfrmSelectFlowerGirls::deductClerkSql());
    if (!OpenQuerySafe(*picker.qryFlowerGirls) || !OpenQuerySafe(*picker.qryDeductClerk))
        return false;
    return RunModal(&picker) == mrOk;
}

bool TfrmInputFolio::AddFood()
{
    QString groupId;
    PackChildLines.clear();
    if (qryFoodList->fieldByName(QStringLiteral("FD_IfPack")).asInteger() == 1) {
        // Drawn before the components are picked; a cancelled package leaves the number used.
        groupId = QString::number(NextAutoSerialNo(*qryFood->connection(), QStringLiteral("FOLIOGROUPID")));
        TfrmPackFoodChild picker(this);
        picker.GroupID = groupId;
        picker.PackQuantity = Quantity;
        picker.PriceID = PriceID;
        picker.PrintLocate = PrintLocate;
        picker.LoadPackItems(text(*qryFoodList, QStringLiteral("FD_No")).trimmed());
        if (RunModal(&picker) != mrOk) {
            ShowMsg(QStringLiteral("你没有选择套餐的子项目,保存套餐被取消!"));
            PackChildLines.clear();
            return false;
        }
        PackChildLines = picker.PackChildLines;
    }
    ChosenLines.append(lineOfPickedItem(groupId));
    for (TFolioRec component : std::as_const(PackChildLines)) {
        component.Price = 0;
        component.DisRate = component.CanDiscount ? DisRate : 1.0f;
        component.LimitDisRate = 0;
        ChosenLines.append(component);
    }
    PackChildLines.clear();
    return true;
}

TFolioRec TfrmInputFolio::lineOfPickedItem(const QString &groupId) const
{
    const db::Dataset &item = *qryFoodList;
    TFolioRec line;
    line.FoodNo = text(item, QStringLiteral("FD_No")).trimmed();
    line.FoodName = text(item, QStringLiteral("FD_Name"));
    line.Price = RoundToCent(item.fieldByName(QStringLiteral("FD_Price")).asFloat());
    line.Flag = LineKind::Item;
    line.Quantity = Quantity;
    line.CanDiscount = item.fieldByName(QStringLiteral("FD_CanDiscount")).asBoolean();
    line.DisRate = line.CanDiscount ? DisRate : 1.0f;
    line.AddsName1 = AddsName1;
    line.AddsName2 = AddsName2;
    line.Monad = text(item, QStringLiteral("FD_Monad"));
    line.IfLowLimitPrice = item.fieldByName(QStringLiteral("FD_IfLowLimitPrice")).asInteger();
    line.PrinterNo = text(item, QStringLiteral("FD_PrintType")).trimmed() + PrintLocate;
    line.IfPack = item.fieldByName(QStringLiteral("FD_IfPack")).asInteger();
    line.IfPackChild = 0;
    line.LimitToFree = item.fieldByName(QStringLiteral("FD_LimitToFree")).asBoolean();
    if (line.LimitToFree)
        line.Note = QStringLiteral("非卖品");
    line.GroupID = groupId;
    line.LimitDisRate = float(item.fieldByName(QStringLiteral("FD_LimitDisRate")).asFloat());
    line.SendMsgWhenFree = item.fieldByName(QStringLiteral("FD_SendMobileMsgWhenFree")).asBoolean();
    return line;
}

// ---- Chosen lines -----------------------------------------------------------------------------

void TfrmInputFolio::RefreshChosenGrid()
{
    const int current = cdsInputedFolio->currentIndex();
    cdsInputedFolio->emptyDataSet();
    for (const TFolioRec &line : ChosenLines.lines()) {
        cdsInputedFolio->append();
        const auto set = [this](const char *field, const QVariant &value) {
            cdsInputedFolio->fieldByName(QLatin1String(field)).setValue(value);
        };
        set("FD_No", line.FoodNo);
        set("F_FoodName", line.FoodName);
        set("F_Price", qint64(db::FieldValue::roundHalfEven(line.Price)));
        set("F_Quantity", line.Quantity);
        set("F_DisRate", QString::number(line.DisRate).toDouble()); // 0.9, not the float's 0.8999999761
        set("F_Money", RoundToCent(line.Quantity * line.Price * QString::number(line.DisRate).toDouble()));
        set("F_Monad", line.Monad);
        set("F_FreeFlag", line.Flag == LineKind::Gift ? QStringLiteral("赠") : QString());
        set("F_AddsName1", line.AddsName1);
        set("F_AddsName2", line.AddsName2);
        set("F_Note", line.Note);
        set("F_GroupID", line.GroupID.isEmpty() ? QVariant() : QVariant(line.GroupID.toInt()));
        set("F_Flag", line.Flag);
        set("F_IfPack", line.IfPack);
        set("F_IfPackChild", line.IfPackChild);
        set("F_AutoFreed", line.AutoFreed);
        cdsInputedFolio->post();
    }
    if (!cdsInputedFolio->isEmpty())
        cdsInputedFolio->setCurrentIndex(std::clamp(current, 0, cdsInputedFolio->recordCount() - 1));
}

void TfrmInputFolio::UpdateMoneyPanel()
{
    pnlMoney->setText(QString::number(ChosenLines.updateMoney(DisRate)));
}

int TfrmInputFolio::panelMoney() const
{
    return pnlMoney->text().toInt();
}

void TfrmInputFolio::btnDeleteClick()
{
    if (cdsInputedFolio->isEmpty())
        return;
    ChosenLines.removeRow(cdsInputedFolio->currentIndex());
    UpdateMoneyPanel();
    RefreshChosenGrid();
}

// ---- Save and return ----------------------------------------------------------------------------

void TfrmInputFolio::btnFreeFolioClick()
{
    if (ChosenLines.isEmpty() || !Sysset)
        return;
    GiftSaveInput input;
    input.Mode = Mode;
    input.MasterID = MasterID;
    input.RoomNo = RoomNo;
    input.FreeClerkNo = FreeClerkNo;
    input.FreeClerkName = FreeClerkName;
    input.ReserveClerkNo = ReserveClerkNo;
    input.ReserveClerkName = ReserveClerkName;
    input.PanelMoney = panelMoney();
    input.Lines = ChosenLines.lines();

    SetBusyCursor(true);
    const GiftSaveOutcome outcome = GiftSave(*Sysset).save(input);
    SetBusyCursor(false);
    if (!outcome.Saved) {
        // Nothing was written: every line stays chosen and the manager may mend the list.
        if (!outcome.Message.isEmpty())
            ShowMsg(outcome.Message);
        return;
    }
    ChosenLines.clear();
    RefreshChosenGrid();
    done(mrOk);
}

void TfrmInputFolio::btnReturnClick()
{
    ChosenLines.clear();
    RefreshChosenGrid();
    done(mrOk);
}
