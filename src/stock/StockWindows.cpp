#include "stock/StockWindows.h"

#include "core/WindowRegistry.h"
#include "stock/StockDocumentView.h"
#include "stock/StockPickerHooks.h"
#include "stock/frmBaTaiJinXiaoCun.h"
#include "stock/frmCunHuoHuiZongChaXun.h"
#include "stock/frmJiShiKuCunChaXun.h"

void RegisterStockWindows()
{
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
