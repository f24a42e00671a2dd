#include "stock/GoodsFilters.h"

#include "controls/QuerySql.h"
#include "db/SqlQuote.h"
#include "stock/StockLists.h"
#include "stock/StockPickers.h"

#include <QPointer>

namespace stock {

using controls::QueryFilter;

struct GoodsFilters::State
{
    QPointer<TDBBtnEdit> categoryBox;
    PickedCategory category; // the last path picked and its code
};

GoodsFilters::GoodsFilters(OnCancel onCancel, GoodsBox goodsBox, const QString &mnemonicCaption)
    : m_onCancel(onCancel), m_goodsBox(goodsBox), m_mnemonicCaption(mnemonicCaption), m_state(std::make_shared<State>())
{
}

QueryFilter GoodsFilters::goodsFilter() const
{
    controls::LookupSource source = StockLists::goods();
    source.pickOnly = m_goodsBox == GoodsBox::PickedName;
    return QueryFilter::lookupBox(Goods, QStringLiteral("品名:"), source);
}

QueryFilter GoodsFilters::mnemonicFilter() const
{
    QueryFilter f = QueryFilter::text(Mnemonic, m_mnemonicCaption);
    return f;
}

QueryFilter GoodsFilters::categoryFilter() const
{
    controls::LookupSource source;
    source.pickOnly = true;
    const std::shared_ptr<State> state = m_state;
    const OnCancel onCancel = m_onCancel;
    source.configure = [state](TDBBtnEdit *box) {
        state->categoryBox = box;
    };
    source.pick = [state, onCancel](QWidget *owner) -> QString {
        const QString shown = state->categoryBox ? state->categoryBox->text() : QString();
        if (const std::optional<PickedCategory> picked = StockPickers::pickCategory(owner)) {
            state->category = *picked;
            return picked->path;
        }
        if (onCancel == OnCancel::Clear) {
            state->category = {};
            return QString();
        }
        return shown;
    };
    return QueryFilter::lookupBox(Category, QStringLiteral("货品类:"), source);
}

QList<QueryFilter> GoodsFilters::filters() const
{
    if (m_goodsBox == GoodsBox::PickedName)
        return {goodsFilter(), categoryFilter()};
    return {goodsFilter(), mnemonicFilter(), categoryFilter()};
}

QString GoodsFilters::goodsCondition(const controls::QueryFilterValues &values, const QString &column) const
{
    const std::optional<QString> key = StockLists::lookupKey(values, Goods, QStringLiteral("品名"));
    return key ? QStringLiteral(" And (%1=%2)").arg(column, db::sqlQuote(*key)) : QString();
}

QString GoodsFilters::mnemonicCondition(const controls::QueryFilterValues &values, const QString &column) const
{
    if (m_goodsBox == GoodsBox::PickedName)
        return QString();
    const QString text = values.value(Mnemonic).text;
    if (text.isEmpty())
        return QString();
    return QStringLiteral(" And (%1 Like %2)").arg(column, controls::sqlLikeContains(text));
}

QString GoodsFilters::categoryCode(const controls::QueryFilterValues &values) const
{
    const QString shown = values.value(Category).text;
    if (shown.isEmpty() || shown != m_state->category.path)
        return QString();
    return m_state->category.code;
}

QString GoodsFilters::categoryCondition(const controls::QueryFilterValues &values, const QString &column) const
{
    const QString code = categoryCode(values);
    if (code.isEmpty())
        return QString();
    return QStringLiteral(" And (%1 Like %2)").arg(column, controls::sqlLikePrefix(code));
}

QString GoodsFilters::conditions(const controls::QueryFilterValues &values) const
{
    return goodsCondition(values) + mnemonicCondition(values) + categoryCondition(values);
}

} // namespace stock
