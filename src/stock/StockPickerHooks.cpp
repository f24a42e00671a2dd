#include "stock/StockPickerHooks.h"

#include "stock/StockPickers.h"
#include "pickers/frmGongYingShangXuanZe.h"
#include "pickers/frmSelectWave.h"
#include "pickers/frmXuanZeHuoPinLeiBie.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"

namespace stock {

namespace {

// Runs a picker modally; a picker whose lists cannot be read shows the error and answers nothing.
template <typename Picker, typename Read>
auto runPicker(QWidget *owner, Read read) -> decltype(read(std::declval<Picker &>()))
{
    try {
        Picker picker(owner);
        if (RunModal(&picker) != mrOk)
            return std::nullopt;
        return read(picker);
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
        return std::nullopt;
    }
}

} // namespace

void installStockPickers()
{
    StockPickers::setGoodsPicker([](QWidget *owner) {
        return runPicker<TfrmSelectWave>(owner, [](TfrmSelectWave &picker) -> std::optional<PickedGoods> {
            if (!picker.hasRows())
                return std::nullopt;
            return PickedGoods{picker.GoodsNo(), picker.GoodsName()};
        });
    });
    StockPickers::setCategoryPicker([](QWidget *owner) {
        return runPicker<TfrmXuanZeHuoPinLeiBie>(owner, [](TfrmXuanZeHuoPinLeiBie &picker) -> std::optional<PickedCategory> {
            return PickedCategory{picker.CategoryPath, picker.CategoryCode};
        });
    });
    StockPickers::setSupplierPicker([](QWidget *owner) {
        return runPicker<TfrmGongYingShangXuanZe>(owner, [](TfrmGongYingShangXuanZe &picker) -> std::optional<QVariant> {
            if (!picker.hasRows())
                return std::nullopt;
            return QVariant(picker.SupplierId());
        });
    });
}

} // namespace stock
