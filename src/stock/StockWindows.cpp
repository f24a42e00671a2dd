#include "stock/StockWindows.h"

#include "core/WindowRegistry.h"
#include "stock/BalanceWindows.h"
#include "stock/DocumentWindows.h"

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
}
