#pragma once

#include "controls/QueryWindow.h"
#include "storedwine/StoredWineFilters.h"

#include <memory>

// "存酒明细查询": the stored-wine lines (StoreWineDetailStatement). It opens on every valid line;
// "&Q.查询" applies the filters (quietly: a failure leaves the grid empty). "&V.查看" and a double
// click open the card of the current line in the card viewer.
class TfrmQueryStoreWineDetail : public controls::QueryWindow
{
    Q_OBJECT

public:
    explicit TfrmQueryStoreWineDetail(QWidget *parent = nullptr);

    static controls::QueryWindowDescription describe(std::shared_ptr<storedwine::ChosenDrink> drink);

    static QString storedDates() { return QStringLiteral("storedDates"); }
    static QString takenDates() { return QStringLiteral("takenDates"); }
    static QString storeBar() { return QStringLiteral("storeBar"); }
    static QString takeBar() { return QStringLiteral("takeBar"); }
    static QString category() { return QStringLiteral("category"); }
    static QString storeType() { return QStringLiteral("storeType"); }
    static QString drink() { return QStringLiteral("drink"); }
    static QString guest() { return QStringLiteral("guest"); }
    static QString card() { return QStringLiteral("card"); }
    static QString clerk() { return QStringLiteral("clerk"); }
    static QString state() { return QStringLiteral("state"); }
    static QString bottle() { return QStringLiteral("bottle"); }

    // The caption of the card button.
    static QString viewCaption() { return QStringLiteral("&V.查看"); }

private:
    TfrmQueryStoreWineDetail(std::shared_ptr<storedwine::ChosenDrink> drink, QWidget *parent);

    std::shared_ptr<storedwine::ChosenDrink> m_drink;
};
