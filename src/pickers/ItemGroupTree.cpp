#include "pickers/ItemGroupTree.h"

#include "controls/TreeImages.h"
#include "db/SqlQuote.h"

namespace {

// Node images: a group, and an item type; a group shows the selected picture while chosen.
enum NodeImage { GroupImage = controls::TreeImageGroup, TypeImage = controls::TreeImageEntry };

QString trimmedText(const db::Dataset &query, const QString &field)
{
    return query.fieldByName(field).asString().trimmed();
}

} // namespace

ItemGroupTree::ItemGroupTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ItemGroupTree::load(db::Connection *connection)
{
    clear();
    m_records.clear();
    addNode(nullptr, ItemGroupRec{QString(), QStringLiteral("全部菜品")}, GroupImage);
    db::Dataset groups(connection);
    groups.open(QStringLiteral("Select * from FoodTypeForSum"));
    for (groups.first(); !groups.eof(); groups.next()) {
        const ItemGroupRec group{trimmedText(groups, QStringLiteral("FDS_ID")), trimmedText(groups, QStringLiteral("FDS_Name"))};
        QTreeWidgetItem *groupNode = addNode(nullptr, group, GroupImage);
        db::Dataset types(connection);
        types.open(QStringLiteral("Select * From FoodType Where FDS_ID=") + db::sqlQuote(group.Code));
        for (types.first(); !types.eof(); types.next())
            addNode(groupNode, ItemGroupRec{trimmedText(types, QStringLiteral("FT_No")), trimmedText(types, QStringLiteral("FT_Name"))},
                    TypeImage);
    }
}

QTreeWidgetItem *ItemGroupTree::addNode(QTreeWidgetItem *parent, const ItemGroupRec &record, int image)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    m_records.insert(node, record);
    node->setText(0, record.Code + QStringLiteral("|") + record.Name);
    controls::setTreeNodeImage(node, image, image == GroupImage ? controls::TreeImageSelected : image);
    return node;
}

const ItemGroupRec *ItemGroupTree::record(const QTreeWidgetItem *node) const
{
    const auto found = m_records.constFind(node);
    return found == m_records.constEnd() ? nullptr : &found.value();
}

db::Dataset::FilterPredicate ItemGroupTree::filterOf(const QTreeWidgetItem *node) const
{
    const ItemGroupRec *rec = record(node);
    if (!rec || rec->Code.isEmpty())
        return {};
    const QString field = node->parent() ? QStringLiteral("FT_No") : QStringLiteral("FDS_ID");
    const QString code = rec->Code;
    return [field, code](const db::Dataset &row) {
        return trimmedText(row, field).compare(code, Qt::CaseInsensitive) == 0;
    };
}
