#pragma once

#include "controls/QueryWindow.h"
#include "storedwine/StoredWineFilters.h"

#include <memory>

// "存酒汇总查询": per storable drink, whole and opened bottles at the begin date, stored,
// re-stored, exchanged, taken and confiscated in the period, at the end date, and expired by
// the business date (StoreWineTotalStatement), for every bar or one. Drinks with nothing to
// show are hidden after the query.
class TfrmQueryStoreWineTotal : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryStoreWineTotal(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe(std::shared_ptr<storedwine::ChosenDrink> drink);

    static QString dateFilter() { return QStringLiteral("dates"); }
    static QString drinkFilter() { return QStringLiteral("drink"); }
    static QString categoryFilter() { return QStringLiteral("category"); }
    static QString barFilter() { return QStringLiteral("bar"); }

    // The FD_No the drink box holds (empty: every drink).
    QString chosenFoodNo() const { return m_drink->foodNo; }

private:
    TfrmQueryStoreWineTotal(std::shared_ptr<storedwine::ChosenDrink> drink, QWidget *parent);

    std::shared_ptr<storedwine::ChosenDrink> m_drink;
};
