#include "stock/StockWindows.h"

#include "core/WindowRegistry.h"
#include "stock/BalanceWindows.h"
#include "stock/DocumentWindows.h"
#include "stock/StockDocumentView.h"
#include "stock/StockPickerHooks.h"
#include "stock/frmBaTaiJinXiaoCun.h"
#include "stock/frmCunHuoHuiZongChaXun.h"
#include "stock/frmJiShiKuCunChaXun.h"

namespace {

// A line window opened from its totals window takes the carried filters and runs its query.
template <typename Window>
void registerLineWindow(const QString &className)
{
    WindowRegistry::registerClass<Window>(className, std::function<void(Window *, const QString &, const QVariantMap &)>(
                                                         [](Window *window, const QString &, const QVariantMap &options) {
                                                             if (!options.isEmpty())
                                                                 stock::DocumentFamily::applyCarriedFilters(*window, options);
                                                         }));
}

} // namespace

void RegisterStockWindows()
{
    // Document lines (a totals row opens its family's line window with the carried filters).
    registerLineWindow<TfrmRuKuMingXiChaXun>(QStringLiteral("TfrmRuKuMingXiChaXun"));
    registerLineWindow<TfrmChuKuMingXiChaXun>(QStringLiteral("TfrmChuKuMingXiChaXun"));
    registerLineWindow<TfrmDiaoBoMingXiChaXun>(QStringLiteral("TfrmDiaoBoMingXiChaXun"));
    registerLineWindow<TfrmZhiBoMingXiChaXun>(QStringLiteral("TfrmZhiBoMingXiChaXun"));
    // Document totals per good.
    WindowRegistry::registerClass<TfrmRuKuHuiZongChaXun>(QStringLiteral("TfrmRuKuHuiZongChaXun"));
    WindowRegistry::registerClass<TfrmChuKuHuiZongChaXun>(QStringLiteral("TfrmChuKuHuiZongChaXun"));
    WindowRegistry::registerClass<TfrmDiaoBoHuiZongChaXun>(QStringLiteral("TfrmDiaoBoHuiZongChaXun"));
    WindowRegistry::registerClass<TfrmZhiBoHuiZongChaXun>(QStringLiteral("TfrmZhiBoHuiZongChaXun"));
    // Balances: by location and across locations.
    WindowRegistry::registerClass<TfrmFenCangChaXun>(QStringLiteral("TfrmFenCangChaXun"));
    WindowRegistry::registerClass<TfrmKuCunYiLanChaXun>(QStringLiteral("TfrmKuCunYiLanChaXun"));

    // The goods, category and supplier pickers behind the stock windows' "..." buttons.
    stock::installStockPickers();

    // Document views, opened with the document's DJ_ID as the argument; a document that is gone
    // ends the opening with its message and no view.
    WindowRegistry::registerClass<TfrmViewRuKuDan>(
        QStringLiteral("TfrmViewRuKuDan"),
        std::function<void(TfrmViewRuKuDan *, const QString &)>([](TfrmViewRuKuDan *view, const QString &id) { view->ShowDocument(id); }));
    WindowRegistry::registerClass<TfrmViewChuKuDan>(
        QStringLiteral("TfrmViewChuKuDan"),
        std::function<void(TfrmViewChuKuDan *, const QString &)>([](TfrmViewChuKuDan *view, const QString &id) { view->ShowDocument(id); }));
    WindowRegistry::registerClass<TfrmViewDiaoBoDan>(
        QStringLiteral("TfrmViewDiaoBoDan"),
        std::function<void(TfrmViewDiaoBoDan *, const QString &)>([](TfrmViewDiaoBoDan *view, const QString &id) { view->ShowDocument(id); }));

    // The period summary and the bar reports ("吧台即时库存" has no ribbon button).
    WindowRegistry::registerClass<TfrmCunHuoHuiZongChaXun>(QStringLiteral("TfrmCunHuoHuiZongChaXun"));
    WindowRegistry::registerClass<TfrmBaTaiJinXiaoCun>(QStringLiteral("TfrmBaTaiJinXiaoCun"));
    WindowRegistry::registerClass<TfrmJiShiKuCunChaXun>(QStringLiteral("TfrmJiShiKuCunChaXun"));
}
