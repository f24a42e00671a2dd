#include "billviewer/BillRatingTab.h"

#include "billviewer/BillTabSupport.h"
#include "controls/ResultGrid.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QVBoxLayout>

using controls::GridColumn;

namespace {

// The rating columns of GongGuanPingFen and their captions, in the grid's order.
struct RatingPoint
{
    const char *column;
    const char16_t *caption;
};

constexpr RatingPoint kRatingPoints[] = {
    {"GGPF_LiYi", u"礼仪"},     {"GGPF_ZhaoZhuang", u"着装"}, {"GGPF_WeiXiao", u"微笑"}, {"GGPF_ChuanFang", u"串房"},
    {"GGPF_JingJiu", u"敬酒"},  {"GGPF_HuDong", u"互动"},     {"GGPF_WanShouJi", u"玩手机"}, {"GGPF_ChouYan", u"抽烟"},
    {"GGPF_ChaGe", u"插歌"},    {"GGPF_ShanGe", u"删歌"},     {"GGPF_YouXi", u"游戏"},   {"GGPF_PeiHe", u"配合"},
    {"GGPF_SongKe", u"送客"},
};

} // namespace

BillRatingTab::BillRatingTab(QWidget *parent)
    : BillViewerTab(parent)
{
    qryRatings = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdRatings = new controls::ResultGrid(this);
    grdRatings->setObjectName(QStringLiteral("grdRatings"));
    QList<GridColumn> columns{
        GridColumn(QStringLiteral("DA_YuanGongBianHao"), QStringLiteral("工号")),
        GridColumn(QStringLiteral("DA_XingMing"), QStringLiteral("艺名")),
    };
    for (const RatingPoint &point : kRatingPoints)
        columns << GridColumn(QLatin1String(point.column), QString::fromUtf16(point.caption)).withWidth(48);
    columns << GridColumn(QStringLiteral("GGPF_BaoGaoRen"), QStringLiteral("考评人"));
    grdRatings->setColumns(columns);
    grdRatings->setDataset(qryRatings);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdRatings);
}

QString BillRatingTab::caption() const
{
    return QStringLiteral("促销考评");
}

QString BillRatingTab::ratingStatement(const QString &billId)
{
    QString sql = QStringLiteral("Select DA.DA_ID,DA.DA_YuanGongBianHao,DA.DA_XingMing,GGPF.GGPF_ID,GGPF.GGPF_BaoGaoRen");
    for (const RatingPoint &point : kRatingPoints) {
        sql += QStringLiteral(",Case GGPF.%1 When 3 Then N'很好' When 2 Then N'好' When 1 Then N'一般' Else '' End %1")
                   .arg(QLatin1String(point.column));
    }
    // A hostess nobody rated yet is listed with empty ratings.
    sql += QStringLiteral(" From GongGuanDetail GGD INNER JOIN RS_DangAn DA ON DA.DA_ID=GGD.GGD_DangAnID "
                          "LEFT JOIN GongGuanPingFen GGPF ON (GGPF.GGPF_MasterID=GGD.GGD_MasterID) "
                          "And (GGPF.GGPF_DangAnID=GGD.GGD_DangAnID) Where GGD.GGD_MasterID=")
           + db::sqlQuote(billId);
    return sql;
}

void BillRatingTab::loadBill(const BillViewContext &bill)
{
    if (!bill.found) {
        qryRatings->close();
        return;
    }
    qryRatings->setSql(ratingStatement(bill.masterId));
    OpenQueryShowingError(*qryRatings);
}
