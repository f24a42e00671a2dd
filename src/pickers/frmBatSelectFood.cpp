#include "pickers/frmBatSelectFood.h"

#include "pickers/TickList.h"
#include "controls/ResultGrid.h"
#include "controls/TakenWhole.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QGroupBox>
#include <QVBoxLayout>

TfrmBatSelectFood::TfrmBatSelectFood(QWidget *parent)
    : TickPickerDialog(QStringLiteral("菜品列表"), {QStringLiteral("代码"), QStringLiteral("项目名称"), QStringLiteral("单价")},
                       {80, 220, 80}, parent)
{
    setObjectName(QStringLiteral("frmBatSelectFood"));
    setWindowTitle(QStringLiteral("菜品选择"));

    gbFoodType = new QGroupBox(QStringLiteral("菜品类别"), this);
    qryFoodType = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdFoodType = new controls::ResultGrid(gbFoodType);
    grdFoodType->setObjectName(QStringLiteral("grdFoodType"));
    grdFoodType->setColumns({controls::GridColumn(QStringLiteral("FT_Name"), QStringLiteral("菜品类别")).withWidth(160)});
    grdFoodType->setDataset(qryFoodType);
    auto *typeLayout = new QVBoxLayout(gbFoodType);
    typeLayout->addWidget(grdFoodType);
    setChooser(gbFoodType);

    qryFoodType->setSql(QStringLiteral("Select * from FoodType"));
    if (OpenQuerySafe(*qryFoodType) && !qryFoodType->isEmpty()) {
        qryFoodType->first();
        try {
            ListFoodsOfCurrentType();
        } catch (const std::exception &error) {
            ShowExceptionMessage(error);
        }
    }
    // From now on each move to another type lists that type's items.
    connect(qryFoodType, &db::Dataset::currentChanged, this, [this] {
        try {
            ListFoodsOfCurrentType();
        } catch (const std::exception &error) {
            ShowExceptionMessage(error);
        }
    });
}

void TfrmBatSelectFood::ListFoodsOfCurrentType()
{
    if (!qryFoodType->isActive() || qryFoodType->currentIndex() < 0)
        return;
    const QString type = qryFoodType->fieldByName(QStringLiteral("FT_No")).asString().trimmed();
    db::Dataset foods(qryFoodType->connection());
    foods.open(QStringLiteral("Select FD_No,FD_Name,FD_Price1  From Food Where (FD_IfUsed=1) And (FT_No=") + db::sqlQuote(type)
               + QStringLiteral(")"));
    QList<QStringList> rows;
    for (foods.first(); !foods.eof(); foods.next())
        rows << QStringList{foods.fieldByName(QStringLiteral("FD_No")).asString(),
                            foods.fieldByName(QStringLiteral("FD_Name")).asString(),
                            QString::number(controls::takenWhole(foods.fieldByName(QStringLiteral("FD_Price1")).asFloat()))};
    lstItems->fill(rows);
}
