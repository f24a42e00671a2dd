#include "pickers/frmSelectFood.h"

#include "controls/ResultGrid.h"
#include "controls/TreeImages.h"
#include "core/QueryHelpers.h"
#include "core/TSysset.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Node images: 0 a summary category, 1 an item type; 2 is what a category shows while selected.
enum NodeImage { CategoryImage = controls::TreeImageGroup, TypeImage = controls::TreeImageEntry };

QString trimmedText(const db::Dataset &query, const QString &field)
{
    return query.fieldByName(field).asString().trimmed();
}

// The list's rows of one item type or summary category; codes compare as the database does,
// without regard to case or trailing blanks.
db::Dataset::FilterPredicate fieldIs(const QString &field, const QString &code)
{
    return [field, code](const db::Dataset &row) {
        return trimmedText(row, field).compare(code, Qt::CaseInsensitive) == 0;
    };
}

} // namespace

TfrmSelectFood::TfrmSelectFood(QWidget *parent)
    : TouchDialog(parent, true)
{
    setObjectName(QStringLiteral("frmSelectFood"));
    setWindowTitle(QStringLiteral("菜品选择"));

    gbFoodType = new QGroupBox(QStringLiteral("菜品类别"), this);
    tvFoodType = new QTreeWidget(gbFoodType);
    tvFoodType->setObjectName(QStringLiteral("tvFoodType"));
    tvFoodType->setHeaderHidden(true);
    tvFoodType->setEditTriggers(QAbstractItemView::NoEditTriggers);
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

    loadTree();
    qryFoodList->setSql(foodListSql());
    OpenQuerySafe(*qryFoodList);
}

QString TfrmSelectFood::foodListSql()
{
    return QStringLiteral("SELECT FDS.FDS_Name,FT.FDS_ID,FT.FT_Name,FD.*  FROM FoodTypeForSum FDS INNER JOIN FoodType FT ON "
                          "FDS.FDS_ID = FT.FDS_ID INNER JOIN Food FD ON FT.FT_No = FD.FT_No Where FD.FD_IfUsed=1");
}

void TfrmSelectFood::loadTree()
{
    addNode(nullptr, NodeRec{QString(), QStringLiteral("全部菜品")}, CategoryImage);
    db::Connection *connection = qryFoodList->connection();
    db::Dataset categories(connection);
    categories.open(QStringLiteral("Select * from FoodTypeForSum"));
    for (categories.first(); !categories.eof(); categories.next()) {
        const NodeRec category{trimmedText(categories, QStringLiteral("FDS_ID")),
                               trimmedText(categories, QStringLiteral("FDS_Name"))};
        QTreeWidgetItem *categoryNode = addNode(nullptr, category, CategoryImage);
        db::Dataset types(connection);
        types.open(QStringLiteral("Select * From FoodType Where FDS_ID=") + db::sqlQuote(category.Code));
        for (types.first(); !types.eof(); types.next())
            addNode(categoryNode,
                    NodeRec{trimmedText(types, QStringLiteral("FT_No")), trimmedText(types, QStringLiteral("FT_Name"))},
                    TypeImage);
    }
}

QTreeWidgetItem *TfrmSelectFood::addNode(QTreeWidgetItem *parent, const NodeRec &record, int image)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvFoodType);
    m_records.insert(node, record);
    node->setText(0, record.Code + QStringLiteral("|") + record.Name);
    // Categories show the selected picture while chosen; item types keep theirs.
    controls::setTreeNodeImage(node, image, image == CategoryImage ? controls::TreeImageSelected : image);
    return node;
}

const TfrmSelectFood::NodeRec *TfrmSelectFood::record(const QTreeWidgetItem *node) const
{
    const auto found = m_records.constFind(node);
    return found == m_records.constEnd() ? nullptr : &found.value();
}

void TfrmSelectFood::tvFoodTypeClick(QTreeWidgetItem *node)
{
    const NodeRec *rec = record(node);
    if (!rec)
        return;
    gbFoodType->setTitle(rec->Name);
    if (rec->Code.isEmpty())
        qryFoodList->clearFilter();
    else if (node->parent())
        qryFoodList->setFilter(fieldIs(QStringLiteral("FT_No"), rec->Code));
    else
        qryFoodList->setFilter(fieldIs(QStringLiteral("FDS_ID"), rec->Code));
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
