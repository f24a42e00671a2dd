#include "storedwine/StoredWineFilters.h"

#include "core/ModalRunner.h"
#include "storedwine/SelectStoreWineItemfrm.h"

namespace storedwine {

QString storableCategoriesSql()
{
    return QStringLiteral("Select FT_Name,FT_No from FoodType  Where FT_No In (Select FT_No from Food where (FD_CanStore=1))");
}

QString storedWineBarsSql()
{
    return QStringLiteral("Select PFS_Name,PFS_No  From PrintFoodSet Where (PFS_CanStoreWine=1)");
}

controls::QueryFilter categoryFilter(const QString &name)
{
    return controls::QueryFilter::fixedList(name, QStringLiteral("酒水分类:"), {{QStringLiteral("(全部类别)"), QString()}},
                                            storableCategoriesSql());
}

controls::QueryFilter barFilter(const QString &name, const QString &caption, int initialIndex)
{
    controls::QueryFilter bars =
        controls::QueryFilter::fixedList(name, caption, {{QStringLiteral("(全部吧台)"), QString()}}, storedWineBarsSql());
    bars.initialIndex = initialIndex;
    return bars;
}

controls::QueryFilter drinkFilter(const QString &name, std::shared_ptr<ChosenDrink> chosen)
{
    controls::LookupSource source;
    source.pickOnly = true;
    source.pick = [chosen](QWidget *owner) {
        TfrmSelectStoreWineItem picker(owner);
        if (RunModal(&picker) != mrOk || picker.FoodNo().isEmpty()) {
            chosen->foodNo.clear();
            return QString();
        }
        chosen->foodNo = picker.FoodNo().trimmed();
        return picker.FoodName();
    };
    return controls::QueryFilter::lookupBox(name, QStringLiteral("酒水项目:"), source);
}

QString bottleWordSql()
{
    return QStringLiteral("Case When SW.SW_OpenedFlag=0 Then N'整瓶' Else N'开封' End");
}

QString lineStateSql()
{
    return QStringLiteral("Case When SW.SW_TurnedStore=1 Then N'充公' When SW.SW_Resumed=1 Then N'已取' Else N'未取' End");
}

} // namespace storedwine
