#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace stock {

// The goods row a goods picker answers: its number and name.
struct PickedGoods
{
    QVariant number; // HP_No
    QString name;    // HP_Name
};

// The category a category picker answers: the path it shows ("..\全部类别\酒水") and the code
// (empty for the root: no category filter).
struct PickedCategory
{
    QString path;
    QString code;
};

// The three pickers behind the "..." buttons of the stock windows. The stock windows reach them
// through these hooks, which the code that builds the pickers sets once at start-up; each answers
// nothing on Cancel or when its list was empty. A hook that is not set shows that its window is
// not built yet.
class StockPickers
{
public:
    using GoodsPicker = std::function<std::optional<PickedGoods>(QWidget *owner)>;
    using CategoryPicker = std::function<std::optional<PickedCategory>(QWidget *owner)>;
    using SupplierPicker = std::function<std::optional<QVariant>(QWidget *owner)>; // GYS_ID

    static void setGoodsPicker(GoodsPicker picker);
    static void setCategoryPicker(CategoryPicker picker);
    static void setSupplierPicker(SupplierPicker picker);

    static std::optional<PickedGoods> pickGoods(QWidget *owner);
    static std::optional<PickedCategory> pickCategory(QWidget *owner);
    static std::optional<QVariant> pickSupplier(QWidget *owner);
};

} // namespace stock
