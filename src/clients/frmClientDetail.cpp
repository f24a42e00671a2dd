#include "clients/frmClientDetail.h"

#include "billviewer/BillViewerOpener.h"

using namespace controls;

namespace {

constexpr int BillRight = 62;

} // namespace

TfrmClientDetail::TfrmClientDetail(QWidget *parent)
    : TfrmClientDetail(std::make_shared<Shown>(), parent)
{
}

TfrmClientDetail::TfrmClientDetail(std::shared_ptr<Shown> shown, QWidget *parent)
    : QueryWindow(describe(shown), parent)
    , m_shown(std::move(shown))
{
    resize(640, 420);
}

QueryWindowDescription TfrmClientDetail::describe(const std::shared_ptr<Shown> &shown)
{
    QueryWindowDescription d;
    d.title = QStringLiteral("消费记录");
    d.statement = [shown](const QueryFilterValues &, const QueryContext &) {
        return QStringLiteral("Select CD_ConsumeDate,CD_ReserveClerk,CD_ConsumeMoney,CD_MasterID,CD_RoomNo "
                              "From ClientDetail Where CM_ID=%1")
            .arg(shown->clientId);
    };
    d.columns = QueryColumns::fromDeclared({
        GridColumn(QStringLiteral("CD_ConsumeDate"), QStringLiteral("消费日期"), QStringLiteral("yyyy-MM-dd")).withWidth(90),
        GridColumn(QStringLiteral("CD_ReserveClerk"), QStringLiteral("订房人")).withWidth(90),
        GridColumn(QStringLiteral("CD_ConsumeMoney"), QStringLiteral("消费金额"), QStringLiteral("0.00")).withWidth(90),
        GridColumn(QStringLiteral("CD_MasterID"), QStringLiteral("主单号")).withWidth(110),
        GridColumn(QStringLiteral("CD_RoomNo"), QStringLiteral("消费房间")).withWidth(80),
    });
    d.emptyText = QStringLiteral("无记录");
    d.queryCaption.clear();
    d.exportCaption.clear();
    QueryAction bill;
    bill.caption = QStringLiteral("&F.详细信息");
    bill.right = BillRight;
    bill.disabledWithoutRight = true;
    bill.run = [](QueryWindow &window) {
        openBillViewer(&window, window.currentValue(QStringLiteral("CD_MasterID")).toString(), /*history*/ true);
    };
    d.actions = {bill};
    return d;
}

void TfrmClientDetail::LoadVisits(int clientId)
{
    m_shown->clientId = clientId;
    runQuery();
}
