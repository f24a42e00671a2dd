#include "billviewer/BillHostessTab.h"

#include "billviewer/BillTabSupport.h"
#include "billviewer/HostessWineChart.h"
#include "personnel/StaffPhoto.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using controls::GridColumn;

namespace {

constexpr QSize kPhotoSize(150, 190);

} // namespace

BillHostessTab::BillHostessTab(QWidget *parent)
    : BillViewerTab(parent)
    , m_mayViewFiles(Sysset && Sysset->HasRight(ViewPersonnelFileRight))
{
    qryHostesses = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdHostesses = new controls::ResultGrid(this);
    grdHostesses->setObjectName(QStringLiteral("grdHostesses"));
    grdHostesses->setColumns({
        GridColumn(QStringLiteral("BM_Name"), QStringLiteral("部门/分组")).withWidth(90),
        GridColumn(QStringLiteral("DA_YuanGongBianHao"), QStringLiteral("编号")).withWidth(60),
        GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("艺名")).withWidth(80),
        GridColumn(QStringLiteral("GGD_State"), QStringLiteral("状态")).withWidth(50),
        GridColumn(QStringLiteral("GGD_BeginDateTime"), QStringLiteral("上台"), QStringLiteral("hh:mm")).withWidth(50),
        GridColumn(QStringLiteral("GGD_TicketMoney"), QStringLiteral("台票费"), QStringLiteral("0.00")).withWidth(60),
        GridColumn(QStringLiteral("GGD_EndDateTime"), QStringLiteral("离台"), QStringLiteral("hh:mm")).withWidth(50),
        GridColumn(QStringLiteral("DA_GongGuanFenLei"), QStringLiteral("分类")).withWidth(40),
        GridColumn(QStringLiteral("DA_FlagG"), QStringLiteral("G")).withWidth(28),
        GridColumn(QStringLiteral("DA_FlagT"), QStringLiteral("T")).withWidth(28),
        GridColumn(QStringLiteral("DA_FlagO"), QStringLiteral("O")).withWidth(28),
        GridColumn(QStringLiteral("ShiTaiCiShu"), QStringLiteral("试台次数")).withWidth(60),
        GridColumn(QStringLiteral("DA_YangJiuLiang"), QStringLiteral("洋酒量")).withWidth(50),
        GridColumn(QStringLiteral("DA_HongJiuLiang"), QStringLiteral("红酒量")).withWidth(50),
        GridColumn(QStringLiteral("DA_PiJiuLiang"), QStringLiteral("啤酒量")).withWidth(50),
    });
    grdHostesses->setDataset(qryHostesses);

    imgPhoto = new QLabel(this);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setFixedSize(kPhotoSize);
    imgPhoto->setFrameShape(QFrame::StyledPanel);
    imgPhoto->setAlignment(Qt::AlignCenter);

    chtWine = new QChartView(this);
    chtWine->setObjectName(QStringLiteral("chtWine"));
    chtWine->setRenderHint(QPainter::Antialiasing);
    chtWine->setMinimumHeight(150);
    wineChart = new HostessWineChart(chtWine);

    btnViewDangAn = new QPushButton(QStringLiteral("&V.查看档案"), this);
    btnViewDangAn->setObjectName(QStringLiteral("btnViewDangAn"));
    btnViewDangAn->setAutoDefault(false);
    btnViewDangAn->setEnabled(false);

    auto *side = new QVBoxLayout;
    side->addWidget(imgPhoto);
    side->addWidget(btnViewDangAn);
    side->addStretch(1);
    // The photo column runs beside both the list and the chart, so that the tab needs no more
    // height than the photo: the viewer fits a 768-line screen.
    auto *layout = new QGridLayout(this);
    layout->addWidget(grdHostesses, 0, 0);
    layout->addWidget(chtWine, 1, 0);
    layout->addLayout(side, 0, 1, 2, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);

    m_hostessScroll = new AfterScroll(qryHostesses, [this] { hostessScrolled(); });
    connect(btnViewDangAn, &QPushButton::clicked, this, &BillHostessTab::viewDangAn);
}

BillHostessTab::~BillHostessTab()
{
    delete wineChart;
}

QString BillHostessTab::caption() const
{
    return QStringLiteral("促销查询");
}

QString BillHostessTab::hostessListStatement(const QString &billId, bool isHistory, const QString &billDate)
{
    // A history bill counts the trials of its own day only.
    const QString trialDay = isHistory ? QStringLiteral(" Where GGST_Date=") + db::sqlQuote(billDate) : QString();
    return QStringLiteral(
               "select DA.*,BM.BM_Name, GGD.GGD_RoomNo,GGD.GGD_BeginDateTime, "
               "Case when GGD.GGD_CancelFlag=1 then N'取消'       when GGD.GGD_State=1 And GGD.GGD_CancelFlag=0 then N'上台'"
               "       when GGD.GGD_State=2 And GGD.GGD_CancelFlag=0 then N'离台' end GGD_State,GGD_TicketMoney, "
               "GGD.GGD_EndDateTime,GGD.GGD_LeaderName,IsNull(ST.ShiTaiCiShu,0) ShiTaiCiShu "
               "From Rs_DangAn DA INNER JOIN RS_BuMen BM ON BM.BM_No=DA.DA_BuMenBianHao "
               "INNER JOIN GongGuanDetail GGD ON DA.DA_ID=GGD.GGD_DangAnID "
               "LEFT JOIN (Select GGST_DA_ID,Count(GGST_DA_ID) ShiTaiCiShu From GongGuanShiTai")
        + trialDay + QStringLiteral(" Group By GGST_DA_ID ) ST ON DA.Da_ID=ST.GGST_DA_ID Where GGD.GGD_MasterID=") + db::sqlQuote(billId);
}

void BillHostessTab::loadBill(const BillViewContext &bill)
{
    if (!bill.found) {
        qryHostesses->close();
        wineChart->clear();
        return;
    }
    qryHostesses->setSql(hostessListStatement(bill.masterId, bill.isHistory, bill.billDate));
    m_hostessScroll->reopen([](db::Dataset &query) { return OpenQueryShowingError(query); });
    loadWineChart(bill);
}

void BillHostessTab::loadWineChart(const BillViewContext &bill)
{
    db::Dataset consumption(qryHostesses->connection());
    db::Dataset hostesses(qryHostesses->connection());
    consumption.setSql(HostessWineChart::consumptionStatement(bill.masterId, bill.isHistory));
    hostesses.setSql(HostessWineChart::hostessStatement(bill.masterId));
    // Drawn only when both queries open; a failure is quiet and leaves no other bill's figures.
    if (OpenQuerySafe(consumption) && OpenQuerySafe(hostesses))
        wineChart->load(consumption, hostesses);
    else
        wineChart->clear();
}

QString BillHostessTab::currentDangAnId() const
{
    if (!HasCurrentRow(*qryHostesses))
        return QString();
    return qryHostesses->fieldByName(QStringLiteral("DA_ID")).asString();
}

void BillHostessTab::hostessScrolled()
{
    const QImage photo = HasCurrentRow(*qryHostesses)
                             ? DecodeStaffPhoto(qryHostesses->fieldByName(QStringLiteral("DA_Photo")).value())
                             : QImage();
    if (photo.isNull())
        imgPhoto->clear();
    else
        imgPhoto->setPixmap(QPixmap::fromImage(photo.scaled(kPhotoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    btnViewDangAn->setEnabled(m_mayViewFiles && !currentDangAnId().isEmpty());
}

void BillHostessTab::viewDangAn()
{
    const QString daId = currentDangAnId();
    if (!m_mayViewFiles || daId.isEmpty())
        return;
    WindowRequest request;
    request.className = QStringLiteral("TfrmQueryRenShiDangAn");
    request.caption = QStringLiteral("人事档案查询");
    request.argument = daId;
    WindowRegistry::showModal(request, this);
}
