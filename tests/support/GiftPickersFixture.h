#pragma once

#include "support/StaffFixture.h"

#include <QStringList>

// The staff fixture with the tables of the gift pickers: items, item types and categories,
// packages, serving requests and flower performers.
class GiftPickersFixture : public StaffFixture
{
protected:
    struct Food
    {
        QString no;
        QString name;
        QString type;        // FT_No
        double price1 = 0;   // FD_Price1; FD_Price2 is price1 + 5
        QString monad = QStringLiteral("瓶");
        QString printType = QStringLiteral("B");
        int ifUsed = 1;
        int ifPack = 0;
    };
    void addFood(const Food &food);
    void addCategory(int id, const QString &name);
    void addFoodType(const QString &no, const QString &name, int categoryId);
    // A package group and its components.
    void addPackGroup(int id, const QString &packageNo, const QString &name, int sumCount, const QStringList &components);
};
