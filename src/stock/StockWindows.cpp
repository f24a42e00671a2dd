#include "stock/StockWindows.h"

#include "core/WindowRegistry.h"
#include "stock/StockDocumentView.h"

void RegisterStockWindows()
{
    // Document views and bar stock reports: opened with the document's DJ_ID as the argument
    // (the views) or from the ribbon (the reports).
    const auto showDocument = [](stock::StockDocumentView *view, const QString &documentId) { view->ShowDocument(documentId); };
    WindowRegistry::registerClass<TfrmViewRuKuDan>(QStringLiteral("TfrmViewRuKuDan"), std::function<void(TfrmViewRuKuDan *, const QString &)>(showDocument));
    WindowRegistry::registerClass<TfrmViewChuKuDan>(QStringLiteral("TfrmViewChuKuDan"), std::function<void(TfrmViewChuKuDan *, const QString &)>(showDocument));
    WindowRegistry::registerClass<TfrmViewDiaoBoDan>(QStringLiteral("TfrmViewDiaoBoDan"), std::function<void(TfrmViewDiaoBoDan *, const QString &)>(showDocument));
}
