#include "statistics/frmSpecialFoodSet.h"

#include "statistics/SpecialItemLists.h"
#include "pickers/TickList.h"
#include "pickers/frmBatSelectFood.h"
#include "core/ModalRunner.h"

namespace {

SpecialListKind foodListKind()
{
    SpecialListKind kind;
    kind.designCaption = QStringLiteral("特殊酒水设置");
    kind.captionOf = [](int type) {
        switch (type) {
        case specials::HighEndDrinks:
            return QStringLiteral("高端酒水设置");
        case specials::AtmosphereProps:
            return QStringLiteral("气氛道具设置");
        default:
            return QString();
        }
    };
    kind.listSql = &TfrmSpecialFoodSet::listSql;
    kind.columns = {
        controls::GridColumn(QStringLiteral("SF_FoodNo"), QStringLiteral("菜品代码")).withWidth(80),
        controls::GridColumn(QStringLiteral("FD_Name"), QStringLiteral("菜品名称")).withWidth(200),
        controls::GridColumn(QStringLiteral("FD_Monad"), QStringLiteral("单位")).withWidth(60),
        controls::GridColumn(QStringLiteral("FD_Price1"), QStringLiteral("单价")).withWidth(80),
    };
    kind.keyField = QStringLiteral("SF_ID");
    kind.deleteSql = QStringLiteral("Delete From SpecialFood Where SF_ID=");
    kind.pickNumbers = [](QWidget *owner) {
        QStringList numbers;
        TfrmBatSelectFood picker(owner);
        if (RunModal(&picker) == mrOk)
            for (const QStringList &row : picker.tickedRows())
                numbers << row.value(0);
        return numbers;
    };
    kind.add = &specials::addSpecialFoods;
    return kind;
}

} // namespace

TfrmSpecialFoodSet::TfrmSpecialFoodSet(QWidget *parent)
    : SpecialListWindow(foodListKind(), parent)
{
    setObjectName(QStringLiteral("frmSpecialFoodSet"));
    resize(640, 480);
}

QString TfrmSpecialFoodSet::listSql(int type)
{
    return QStringLiteral(" Select SF.*,FD.FD_Name,FD.FD_Monad,FD.FD_Price1 from SpecialFood SF,Food FD Where "
                          "SF.SF_FoodNo=FD.FD_No And SF.SF_FoodType=")
           + QString::number(type);
}
