#include "support/GiftPickersFixture.h"

#include "db/SqlQuote.h"

void GiftPickersFixture::addFood(const Food &food)
{
    exec(QStringLiteral("Insert Into Food (FD_No, FD_Name, FT_No, FD_Price1, FD_Price2, FD_Monad, FD_PrintType, FD_IfUsed, "
                        "FD_IfPack) Values (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
             .arg(db::sqlQuote(food.no), db::sqlQuote(food.name), db::sqlQuote(food.type))
             .arg(food.price1)
             .arg(food.price1 + 5)
             .arg(db::sqlQuote(food.monad), db::sqlQuote(food.printType))
             .arg(food.ifUsed)
             .arg(food.ifPack));
}

void GiftPickersFixture::addCategory(int id, const QString &name)
{
    exec(QStringLiteral("Insert Into FoodTypeForSum (FDS_ID, FDS_Name) Values (%1, %2)").arg(id).arg(db::sqlQuote(name)));
}

void GiftPickersFixture::addFoodType(const QString &no, const QString &name, int categoryId)
{
    exec(QStringLiteral("Insert Into FoodType (FT_No, FT_Name, FDS_ID) Values (%1, %2, %3)")
             .arg(db::sqlQuote(no), db::sqlQuote(name))
             .arg(categoryId));
}

void GiftPickersFixture::addPackGroup(int id, const QString &packageNo, const QString &name, int sumCount,
                                      const QStringList &components)
{
    exec(QStringLiteral("Insert Into PackFoodItem (PFI_ID, PFI_PackFoodNo, PFI_Name, PFI_SumCount) Values (%1, %2, %3, %4)")
             .arg(id)
             .arg(db::sqlQuote(packageNo), db::sqlQuote(name))
             .arg(sumCount));
    for (const QString &component : components)
        exec(QStringLiteral("Insert Into PackFoodDetail (PFI_ID, PFD_DetailFoodNo) Values (%1, %2)")
                 .arg(id)
                 .arg(db::sqlQuote(component)));
}
