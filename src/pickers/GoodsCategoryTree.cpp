#include "pickers/GoodsCategoryTree.h"

#include "controls/QuerySql.h"
#include "controls/TreeImages.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

namespace {

// The deepest level whose sub-categories are still read: the tree ends four levels below the root.
constexpr int DeepestParentLevel = 3;

GoodsCategoryRec categoryOf(const db::Dataset &row)
{
    return GoodsCategoryRec{row.fieldByName(QStringLiteral("HPLB_ID")).asString().trimmed(),
                            row.fieldByName(QStringLiteral("HPLB_Name")).asString().trimmed(),
                            qint16(row.fieldByName(QStringLiteral("HPLB_BianMaDengJi")).asInteger())};
}

} // namespace

GoodsCategoryTree::GoodsCategoryTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvHuoPinLeiBie"));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void GoodsCategoryTree::load(db::Connection *connection)
{
    m_connection = connection;
    clear();
    m_records.clear();
    QTreeWidgetItem *all = addNode(nullptr, GoodsCategoryRec{QString(), QStringLiteral("全部类别"), 0}, controls::TreeImageAll);
    db::Dataset firstLevel(connection);
    firstLevel.open(QStringLiteral("Select * from CK_HuoPinLeiBie Where HPLB_BianMaDengJi=1"));
    for (firstLevel.first(); !firstLevel.eof(); firstLevel.next()) {
        const GoodsCategoryRec category = categoryOf(firstLevel);
        QTreeWidgetItem *node = addNode(all, category, controls::TreeImageGroup);
        FillGoodsCategoryTree(node, category.HPLB_ID);
    }
    all->setExpanded(true);
}

void GoodsCategoryTree::FillGoodsCategoryTree(QTreeWidgetItem *parent, const QString &parentCode)
{
    db::Dataset children(m_connection);
    children.open(QStringLiteral("Select * From CK_HuoPinLeiBie Where HPLB_ShangJiBianMa=") + db::sqlQuote(parentCode));
    for (children.first(); !children.eof(); children.next()) {
        const GoodsCategoryRec category = categoryOf(children);
        QTreeWidgetItem *node = addNode(parent, category, controls::TreeImageEntry);
        if (category.HPLB_BianMaDengJi <= DeepestParentLevel)
            FillGoodsCategoryTree(node, category.HPLB_ID);
    }
}

QTreeWidgetItem *GoodsCategoryTree::addNode(QTreeWidgetItem *parent, const GoodsCategoryRec &record, int image)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, record.HPLB_Name);
    // Categories show the open folder while chosen; the root keeps its own picture.
    controls::setTreeNodeImage(node, image, image == controls::TreeImageAll ? image : controls::TreeImageSelected);
    m_records.insert(node, record);
    return node;
}

const GoodsCategoryRec *GoodsCategoryTree::record(const QTreeWidgetItem *node) const
{
    const auto found = m_records.constFind(node);
    return found == m_records.constEnd() ? nullptr : &found.value();
}

QString GoodsCategoryTree::branchCondition(const GoodsCategoryRec &record)
{
    if (record.HPLB_ID.isEmpty())
        return {};
    // The code is a prefix: escaped, so that "_" or "%" in a code match only themselves.
    return QStringLiteral(" And HPLB.HPLB_ID Like ") + controls::sqlLikePrefix(record.HPLB_ID);
}
