#include "pickers/frmSelectFood.h"

#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSelectFood::TfrmSelectFood(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmSelectFood"));
    setWindowTitle(QStringLiteral("菜品选择"));

    gbFoodType = new QGroupBox(QStringLiteral("菜品类别"), this);
    tvFoodType = new ItemGroupTree(gbFoodType);
    tvFoodType->setObjectName(QStringLiteral("tvFoodType"));
    auto *treeLayout = new QVBoxLayout(gbFoodType);
    treeLayout->addWidget(tvFoodType);

    qryFoodList = new db::Dataset(Sysset ? &Sysset->acOkSys : nullptr, this);
    grdFoodList = new controls::ResultGrid(this);
    grdFoodList->setObjectName(QStringLiteral("grdFoodList"));
    grdFoodList->setColumns({
        controls::GridColumn(QStringLiteral("FD_No"), QStringLiteral("代码")).withWidth(70),
        controls::GridColumn(QStringLiteral("FD_Name"), QStringLiteral("菜品名称")).withWidth(200),
        controls::GridColumn(QStringLiteral("FD_Monad"), QStringLiteral("单位")).withWidth(60),
        controls::GridColumn(QStringLiteral("FD_Price1"), QStringLiteral("售价1")).withWidth(80),
    });
    grdFoodList->setDataset(qryFoodList);

    btnOk = new QPushButton(QStringLiteral("&O确认"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&C取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnOk, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(90, 40);
        buttons->addWidget(button);
    }
    auto *body = new QHBoxLayout;
    body->addWidget(gbFoodType, 1);
    body->addWidget(grdFoodList, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(860, 540);

    connect(tvFoodType, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvFoodTypeClick(node); });
    connect(grdFoodList, &controls::ResultGrid::rowDoubleClicked, this, &TfrmSelectFood::btnOkClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelectFood::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSelectFood::reject);

    tvFoodType->load(qryFoodList->connection());
    qryFoodList->setSql(foodListSql());
    OpenQuerySafe(*qryFoodList);
}

QString TfrmSelectFood::foodListSql()
{
    return QStringLiteral("SELECT FDS.FDS_Name,FT.FDS_ID,FT.FT_Name,FD.*  FROM FoodTypeForSum FDS INNER JOIN FoodType FT ON "
                          "FDS.FDS_ID = FT.FDS_ID INNER JOIN Food FD ON FT.FT_No = FD.FT_No Where FD.FD_IfUsed=1");
}

const TfrmSelectFood::NodeRec *TfrmSelectFood::record(const QTreeWidgetItem *node) const
{
    return tvFoodType->record(node);
}

void TfrmSelectFood::tvFoodTypeClick(QTreeWidgetItem *node)
{
    const NodeRec *rec = record(node);
    if (!rec)
        return;
    gbFoodType->setTitle(rec->Name);
    if (const auto filter = tvFoodType->filterOf(node))
        qryFoodList->setFilter(filter);
    else
        qryFoodList->clearFilter();
}

void TfrmSelectFood::btnOkClick()
{
    done(mrOk);
}

QString TfrmSelectFood::currentText(const QString &field) const
{
    if (!qryFoodList->isActive() || qryFoodList->currentIndex() < 0)
        return {};
    return qryFoodList->fieldByName(field).asString();
}

QString TfrmSelectFood::FoodNo() const
{
    return currentText(QStringLiteral("FD_No"));
}

QString TfrmSelectFood::FoodName() const
{
    return currentText(QStringLiteral("FD_Name"));
}
