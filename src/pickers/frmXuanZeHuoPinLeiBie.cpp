#include "pickers/frmXuanZeHuoPinLeiBie.h"

#include "pickers/GoodsCategoryTree.h"
#include "core/TSysset.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

TfrmXuanZeHuoPinLeiBie::TfrmXuanZeHuoPinLeiBie(QWidget *parent)
    : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmXuanZeHuoPinLeiBie"));
    setWindowTitle(QStringLiteral("选择货品类别"));

    gbHuoPinLeiBie = new QGroupBox(QStringLiteral("货品类别"), this);
    tvHuoPinLeiBie = new GoodsCategoryTree(gbHuoPinLeiBie);
    auto *treeLayout = new QVBoxLayout(gbHuoPinLeiBie);
    treeLayout->addWidget(tvHuoPinLeiBie);

    btnOk = new QPushButton(QStringLiteral("选择(&S)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("返回(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {btnOk, btnCancel}) {
        button->setAutoDefault(false);
        button->setMinimumSize(90, 32);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbHuoPinLeiBie, 1);
    layout->addLayout(buttons);
    resize(360, 480);

    connect(btnOk, &QPushButton::clicked, this, &TfrmXuanZeHuoPinLeiBie::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmXuanZeHuoPinLeiBie::reject);
    connect(tvHuoPinLeiBie, &QTreeWidget::itemDoubleClicked, this, &TfrmXuanZeHuoPinLeiBie::btnOkClick);

    tvHuoPinLeiBie->load(Sysset ? &Sysset->acOkSys : nullptr);
}

QString TfrmXuanZeHuoPinLeiBie::categoryPath(const QTreeWidgetItem *node)
{
    QStringList names;
    for (const QTreeWidgetItem *step = node; step; step = step->parent())
        names.prepend(step->text(0));
    return QStringLiteral("..\\") + names.join(QLatin1Char('\\'));
}

void TfrmXuanZeHuoPinLeiBie::btnOkClick()
{
    const QTreeWidgetItem *node = tvHuoPinLeiBie->currentItem();
    const GoodsCategoryRec *category = node && node->isSelected() ? tvHuoPinLeiBie->record(node) : nullptr;
    if (!category)
        return;
    CategoryPath = categoryPath(node);
    CategoryCode = category->HPLB_ID;
    done(mrOk);
}
