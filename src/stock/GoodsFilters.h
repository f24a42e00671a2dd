#pragma once

#include "controls/QueryFilter.h"
#include "controls/QueryFilterValues.h"

#include <memory>

namespace stock {

struct PickedCategory;

// The goods filters of the stock windows: the goods box (with the goods picker behind "..."),
// "助查码:" (a contains-search on the mnemonic) and "货品类:" (the path of the category chosen with
// the category picker, read-only; the category and everything below it). Each window makes its
// own; the chosen category belongs to that window's box and counts only while the box shows its
// path (a reset that empties the box drops it).
class GoodsFilters
{
public:
    // What a cancelled category picker does to the category.
    enum class OnCancel { Clear, Keep };
    // Standard: a goods box that takes typing, and "助查码:". PickedName: a read-only goods name
    // filled by the picker alone, without "助查码:".
    enum class GoodsBox { Standard, PickedName };

    static inline const QString Goods = QStringLiteral("goods");
    static inline const QString Mnemonic = QStringLiteral("mnemonic");
    static inline const QString Category = QStringLiteral("category");

    explicit GoodsFilters(OnCancel onCancel, GoodsBox goodsBox = GoodsBox::Standard,
                          const QString &mnemonicCaption = QStringLiteral("助查码:"));

    controls::QueryFilter goodsFilter() const;
    controls::QueryFilter mnemonicFilter() const;
    controls::QueryFilter categoryFilter() const;
    // The three in their usual order (two for PickedName).
    QList<controls::QueryFilter> filters() const;

    // " And (<column>=<kept goods number, quoted>)"; "" for an empty box. A typed name that is no
    // kept row raises QueryInputError.
    QString goodsCondition(const controls::QueryFilterValues &values, const QString &column = QStringLiteral("HP.HP_No")) const;
    // " And (HP.HP_ZhuJiMa Like '%text%')"; "" for an empty box.
    QString mnemonicCondition(const controls::QueryFilterValues &values, const QString &column = QStringLiteral("HP.HP_ZhuJiMa")) const;
    // " And (HP.HPLB_ID Like 'code%')"; "" without a category (or for the root).
    QString categoryCondition(const controls::QueryFilterValues &values, const QString &column = QStringLiteral("HP.HPLB_ID")) const;
    // All three, goods, mnemonic, category.
    QString conditions(const controls::QueryFilterValues &values) const;

    // The category code in force: the picked one while the box shows its path.
    QString categoryCode(const controls::QueryFilterValues &values) const;

private:
    struct State;
    OnCancel m_onCancel;
    GoodsBox m_goodsBox;
    QString m_mnemonicCaption;
    std::shared_ptr<State> m_state;
};

} // namespace stock
