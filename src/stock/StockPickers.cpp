#include "stock/StockPickers.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"

namespace stock {

namespace {

struct Hooks
{
    StockPickers::GoodsPicker goods;
    StockPickers::CategoryPicker category;
    StockPickers::SupplierPicker supplier;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}

void notBuilt(const QString &className, const QString &caption)
{
    ShowMsg(WindowRegistry::missingWindowMessage({className, caption}), MB_ICONINFORMATION);
}

} // namespace

void StockPickers::setGoodsPicker(GoodsPicker picker)
{
    hooks().goods = std::move(picker);
}

void StockPickers::setCategoryPicker(CategoryPicker picker)
{
    hooks().category = std::move(picker);
}

void StockPickers::setSupplierPicker(SupplierPicker picker)
{
    hooks().supplier = std::move(picker);
}

std::optional<PickedGoods> StockPickers::pickGoods(QWidget *owner)
{
    if (!hooks().goods) {
        notBuilt(QStringLiteral("TfrmSelectWave"), QStringLiteral("货品选择"));
        return std::nullopt;
    }
    return hooks().goods(owner);
}

std::optional<PickedCategory> StockPickers::pickCategory(QWidget *owner)
{
    if (!hooks().category) {
        notBuilt(QStringLiteral("TfrmXuanZeHuoPinLeiBie"), QStringLiteral("选择货品类别"));
        return std::nullopt;
    }
    return hooks().category(owner);
}

std::optional<QVariant> StockPickers::pickSupplier(QWidget *owner)
{
    if (!hooks().supplier) {
        notBuilt(QStringLiteral("TfrmGongYingShangXuanZe"), QStringLiteral("选择供货商"));
        return std::nullopt;
    }
    return hooks().supplier(owner);
}

} // namespace stock
