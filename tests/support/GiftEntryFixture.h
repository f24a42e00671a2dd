#pragma once

#include "support/BillsFixture.h"

#include "gifts/frmInputFolio.h"

#include <QStringList>
#include <functional>
#include <memory>

class TfrmPackFoodChild;

// A room "V01" (room kind 1, print location "1") with the open bill "B001" on price list 1 at
// rate 0.8, the plain manager "M01" (王经理) with room limit 1000 and day limit 2000, and
// helpers for items, types, packages and gift levels. The gift entry is created with the
// bill's inputs and driven offscreen: its pickers answer through the script below.
class GiftEntryFixture : public BillsFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    struct Food
    {
        QString no = {};
        QString name = {};
        QString type = QStringLiteral("01");
        QString inputCode;
        double price1 = 100; // FD_Price2 is price1 + 10
        int canDiscount = 0;
        double limitDisRate = 0;
        int ifPack = 0;
        int limitToFree = 0;
        int limitRoomsMode = -1;
        int wineType = 1;
        QString addsNo1 = {};
        QString addsNo2 = {};
        int flower = 0;
        int ifUsed = 1;
    };
    void addFood(const Food &food);
    void addFoodType(const QString &no, const QString &name, int orderNo = 0);
    // A package group allowing `sumCount` items per package among `components`.
    void addPackGroup(int id, const QString &packageNo, const QString &name, int sumCount, const QStringList &components);
    // Gift level 1 with one set listing `items`; `clerkNo` becomes bound to it.
    void bindToLevel(const QString &clerkNo, const QStringList &items);
    int counter(const QString &key);

    // How the pickers answer while the gift entry adds an item; each one shown is recorded.
    struct PickerScript
    {
        int quantity = 1;       // typed on the item's quantity pad; 0 cancels it
        bool packageOk = true;  // "&O.确定" on the package picker (after pickComponents), else "&C.取消"
        std::function<void(TfrmPackFoodChild &)> pickComponents = {};
        bool takeRequest = true; // "选择" on the serving-request picker (its first row), else "取消"
        bool flowerOk = true;
        QStringList shown = {}; // the captions of the pickers, in order
    };

    // A gift entry on "B001" for `clerkNo`, its picker loaded; empty when the entry refused to open.
    std::unique_ptr<TfrmInputFolio> openEntry(GiftMode mode = GiftMode::Manager, const QString &clerkNo = QStringLiteral("M01"),
                                              const QString &priceId = QStringLiteral("1"), bool limitFreeLevel = false);
    // Taps the cell of the item `foodNo` on the entry's current page, the pickers answering by `script`.
    void pick(TfrmInputFolio &entry, const QString &foodNo, PickerScript &script);
    void pick(TfrmInputFolio &entry, const QString &foodNo);
    // The item numbers of the page shown, empty cells left out.
    static QStringList pageItems(const TfrmInputFolio &entry);
    // The item numbers of the chosen lines, in order.
    static QStringList chosenItems(const TfrmInputFolio &entry);
};
