#include "pickers/frmSelectCKHuoPin.h"

#include "pickers/GoodsCategoryTree.h"
#include "pickers/TickList.h"
#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"

#include <QGroupBox>
#include <QVBoxLayout>

TfrmSelectCKHuoPin::TfrmSelectCKHuoPin(QWidget *parent)
    : TickPickerDialog(QStringLiteral("货品列表"),
                       {QStringLiteral("编号"), QStringLiteral("货品名称"), QStringLiteral("分类"), QStringLiteral("品牌"),
                        QStringLiteral("单位"), QStringLiteral("规格")},
                       {60, 180, 100, 90, 60, 80}, parent)
{
    setObjectName(QStringLiteral("frmSelectCKHuoPin"));
    setWindowTitle(QStringLiteral("货品选择"));

    gbHuoPinLeiBie = new QGroupBox(QStringLiteral("货品类别"), this);
    tvHuoPinLeiBie = new GoodsCategoryTree(gbHuoPinLeiBie);
    auto *treeLayout = new QVBoxLayout(gbHuoPinLeiBie);
    treeLayout->addWidget(tvHuoPinLeiBie);
    setChooser(gbHuoPinLeiBie);
    resize(1000, 580);

    connect(tvHuoPinLeiBie, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        try {
            tvHuoPinLeiBieClick(node);
        } catch (const std::exception &error) {
            ShowExceptionMessage(error);
        }
    });

    tvHuoPinLeiBie->load(Sysset ? &Sysset->acOkSys : nullptr);
}

QString TfrmSelectCKHuoPin::goodsListSql()
{
    return QStringLiteral(" Select HP.*,HPLB.HPLB_Name from CK_HuoPin HP,CK_HuoPinLeiBie HPLB Where HPLB.HPLB_ID=HP.HPLB_ID");
}

void TfrmSelectCKHuoPin::tvHuoPinLeiBieClick(QTreeWidgetItem *node)
{
    const GoodsCategoryRec *category = tvHuoPinLeiBie->record(node);
    if (!category)
        return;
    gbList->setTitle(category->HPLB_Name);
    db::Dataset goods(Sysset ? &Sysset->acOkSys : nullptr);
    goods.open(goodsListSql() + GoodsCategoryTree::branchCondition(*category));
    QList<QStringList> rows;
    for (goods.first(); !goods.eof(); goods.next()) {
        QStringList row;
        for (const char *field : {"HP_No", "HP_Name", "HPLB_Name", "HP_PinPai", "HP_DanWei", "HP_GuiGe"})
            row << goods.fieldByName(QLatin1String(field)).asString();
        rows << row;
    }
    lstItems->fill(rows);
}
