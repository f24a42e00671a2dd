#include "billviewer/BillGiftsTab.h"

#include "bills/BillCodes.h"
#include "billviewer/BillTabSupport.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using controls::GridColumn;

namespace {

// The day groups are titled with the manager of the gift row: "<manager>--本日赠送汇总".
const QString DayTotalTitle = QStringLiteral("本日赠送汇总");
const QString DayDetailTitle = QStringLiteral("本日赠送明细");
const QString ManagerSeparator = QStringLiteral("--");

// The columns of a list of gift lines; the room's list also shows the note.
QList<GridColumn> giftLineColumns(bool withNote)
{
    QList<GridColumn> columns{
        GridColumn(QStringLiteral("F_FoodName"), QStringLiteral("项目名称")).withWidth(140),
        GridColumn(QStringLiteral("F_Quantity"), QStringLiteral("数量")).withSum(),
        GridColumn(QStringLiteral("F_Monad"), QStringLiteral("单位")),
        GridColumn(QStringLiteral("F_Money"), QStringLiteral("金额"), QStringLiteral("0.00")).withSum(QStringLiteral("0.00")),
        GridColumn(QStringLiteral("F_FreeClerkName"), QStringLiteral("赠送人")),
        GridColumn(QStringLiteral("F_InputTime"), QStringLiteral("时间"), QStringLiteral("hh:mm")),
        GridColumn(QStringLiteral("F_InputClerk"), QStringLiteral("落单人")),
        GridColumn(QStringLiteral("F_InputLocate"), QStringLiteral("地点")),
    };
    if (withNote)
        columns << GridColumn(QStringLiteral("F_Note"), QStringLiteral("备注")).withWidth(140);
    return columns;
}

QGroupBox *groupAround(const QString &title, QWidget *content, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return group;
}

QString managerGiftCondition(const QString &alias)
{
    return QStringLiteral("(%1F_Flag=%2) And (%1F_AutoFreed=0)").arg(alias, db::sqlQuote(QString(LineKind::Gift)));
}

} // namespace

BillGiftsTab::BillGiftsTab(QWidget *parent)
    : BillViewerTab(parent)
{
    db::Connection *connection = Sysset ? &Sysset->acOkSys : nullptr;
    qryRoomGifts = new db::Dataset(connection, this);
    qryDayTotal = new db::Dataset(connection, this);
    qryDayDetail = new db::Dataset(connection, this);

    grdRoomGifts = new controls::ResultGrid(this);
    grdRoomGifts->setObjectName(QStringLiteral("grdRoomGifts"));
    grdRoomGifts->setColumns(giftLineColumns(true));
    grdRoomGifts->setDataset(qryRoomGifts);

    grdDayTotal = new controls::ResultGrid(this);
    grdDayTotal->setObjectName(QStringLiteral("grdDayTotal"));
    grdDayTotal->setColumns({
        GridColumn(QStringLiteral("R_No"), QStringLiteral("房台号")).withWidth(60),
        GridColumn(QStringLiteral("FreeQuantity"), QStringLiteral("赠送数量")).withWidth(70).withSum(),
        GridColumn(QStringLiteral("FreeMoney"), QStringLiteral("赠送金额"), QStringLiteral("0.00")).withWidth(80).withSum(QStringLiteral("0.00")),
    });
    grdDayTotal->setDataset(qryDayTotal);

    grdDayDetail = new controls::ResultGrid(this);
    grdDayDetail->setObjectName(QStringLiteral("grdDayDetail"));
    grdDayDetail->setColumns(giftLineColumns(false));
    grdDayDetail->setDataset(qryDayDetail);

    auto *roomGroup = groupAround(QStringLiteral("该房内的赠送"), grdRoomGifts, this);
    gbDayTotal = groupAround(DayTotalTitle, grdDayTotal, this);
    gbDayDetail = groupAround(DayDetailTitle, grdDayDetail, this);
    auto *day = new QHBoxLayout;
    day->addWidget(gbDayTotal, 3);
    day->addWidget(gbDayDetail, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(roomGroup, 1);
    layout->addLayout(day, 1);

    m_roomGiftScroll = new AfterScroll(qryRoomGifts, [this] { roomGiftScrolled(); });
    m_dayTotalScroll = new AfterScroll(qryDayTotal, [this] { dayTotalScrolled(); });
}

QString BillGiftsTab::caption() const
{
    return QStringLiteral("赠送查询");
}

void BillGiftsTab::loadBill(const BillViewContext &bill)
{
    m_bill = bill;
    if (!bill.found) {
        qryRoomGifts->close();
        return;
    }
    qryRoomGifts->setSql(QStringLiteral("Select F_FoodName,F_Quantity,F_Monad,F_Price * F_Quantity * F_DisRate F_Money, "
                                        "F_FreeClerkNo,F_FreeClerkName,F_InputClerk,F_InputLocate,F_InputTime,F_Note  From ")
                         + BillFolioTable(bill.isHistory) + QStringLiteral("  Where ") + managerGiftCondition(QString())
                         + QStringLiteral(" And (MT_ID=") + db::sqlQuote(bill.masterId) + QStringLiteral(") Order By F_Money Desc"));
    m_roomGiftScroll->reopen([](db::Dataset &query) { return OpenQuerySafe(query); });
}

QString BillGiftsTab::dayTables() const
{
    return BillMasterTable(m_bill.isHistory) + QStringLiteral(" MT,") + BillFolioTable(m_bill.isHistory) + QStringLiteral(" F");
}

QString BillGiftsTab::dayCondition() const
{
    // The history tables hold every closed day: only the bill's own day counts.
    return m_bill.isHistory ? QStringLiteral(" And (MT.MT_Date=") + db::sqlQuote(m_bill.billDate) + QLatin1Char(')') : QString();
}

QString BillGiftsTab::managerCondition() const
{
    return QStringLiteral(" And (F.F_FreeClerkNo=") + db::sqlQuote(m_dayManagerNo) + QLatin1Char(')');
}

void BillGiftsTab::roomGiftScrolled()
{
    if (!HasCurrentRow(*qryRoomGifts)) {
        gbDayTotal->setTitle(DayTotalTitle);
        gbDayDetail->setTitle(DayDetailTitle);
        qryDayTotal->close();
        qryDayDetail->close();
        return;
    }
    const QString manager = qryRoomGifts->fieldByName(QStringLiteral("F_FreeClerkName")).asString();
    gbDayTotal->setTitle(manager + ManagerSeparator + DayTotalTitle);
    gbDayDetail->setTitle(manager + ManagerSeparator + DayDetailTitle);
    m_dayManagerNo = qryRoomGifts->fieldByName(QStringLiteral("F_FreeClerkNo")).asString();
    qryDayTotal->setSql(QStringLiteral("Select MT.MT_ID,MT.R_No,Sum(F.F_Quantity) FreeQuantity, Sum(F.F_Price * F.F_Quantity) FreeMoney from ")
                        + dayTables() + QStringLiteral(" where (MT.MT_ID=F.MT_ID) And ") + managerGiftCondition(QStringLiteral("F."))
                        + managerCondition() + dayCondition() + QStringLiteral(" Group By MT.MT_ID,MT.R_No"));
    m_dayTotalScroll->reopen([](db::Dataset &query) { return OpenQueryShowingError(query); });
}

void BillGiftsTab::dayTotalScrolled()
{
    if (!HasCurrentRow(*qryDayTotal)) {
        qryDayDetail->close();
        return;
    }
    // The detail of the manager's day total row: that manager's gifts in the room, so that it
    // adds up to the row above it.
    const QString roomBill = qryDayTotal->fieldByName(QStringLiteral("MT_ID")).asString();
    qryDayDetail->setSql(QStringLiteral("Select F.F_FoodName,F.F_Quantity,F.F_Monad,F.F_Price * F.F_Quantity F_Money,F.F_FreeClerkNo,"
                                        "F.F_FreeClerkName,F.F_InputClerk,F.F_InputLocate,F.F_InputTime,F.F_Note from ")
                         + dayTables() + QStringLiteral(" where (MT.MT_ID=F.MT_ID) And ") + managerGiftCondition(QStringLiteral("F."))
                         + QStringLiteral(" And (MT.MT_ID=") + db::sqlQuote(roomBill) + QLatin1Char(')') + managerCondition() + dayCondition()
                         + QStringLiteral(" Order By F_Money Desc"));
    OpenQuerySafe(*qryDayDetail);
}
