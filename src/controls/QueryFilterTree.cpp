#include "controls/QueryFilterTree.h"

#include "db/Dataset.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace controls {

namespace {

constexpr int CodeRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

} // namespace

QueryFilterTree::QueryFilterTree(QuerySideTree description, QWidget *parent, db::Connection *connection)
    : QGroupBox(description.caption, parent)
    , m_description(std::move(description))
{
    if (m_description.build) {
        m_tree = m_description.build(this, connection);
        m_tree->setParent(this);
    } else {
        m_tree = new QTreeWidget(this);
        m_tree->setHeaderHidden(true);
        m_tree->setRootIsDecorated(false);
    }
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(this))->addWidget(m_tree);
    setMaximumWidth(m_description.build ? 220 : 180);
    // Only a click asks: moving with the keyboard through a long tree would query at each step.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { emit nodeChosen(); });
}

void QueryFilterTree::refill(db::Connection *connection, const QString &statement)
{
    m_tree->clear();
    auto *all = new QTreeWidgetItem(m_tree, {m_description.allCaption});
    setTreeNodeImage(all, m_description.allImage, m_description.selectedImage);
    m_tree->setCurrentItem(all);

    db::Dataset rows(connection);
    rows.open(statement);
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString code = rows.fieldByName(m_description.codeField).asString().trimmed();
        const QString name = rows.fieldByName(m_description.nameField).asString().trimmed();
        // Rows without code and name get a node that says so, not an empty line.
        const QString shown = code.isEmpty() && name.isEmpty() ? m_description.blankCaption : name;
        auto *node = new QTreeWidgetItem(m_tree, {shown});
        node->setData(0, CodeRole, code);
        node->setData(0, NameRole, name);
        setTreeNodeImage(node, m_description.nodeImage, m_description.selectedImage);
    }
}

bool QueryFilterTree::isEmpty() const
{
    return m_tree->topLevelItemCount() == 0;
}

FilterValue QueryFilterTree::value() const
{
    if (m_description.valueOf)
        return m_description.valueOf(*m_tree);
    FilterValue value;
    value.index = 0;
    const QTreeWidgetItem *node = m_tree->currentItem();
    const int index = node ? m_tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(node)) : -1;
    if (index > 0) {
        value.index = index;
        value.code = node->data(0, CodeRole).toString();
        value.text = node->data(0, NameRole).toString();
    }
    return value;
}

void QueryFilterTree::choose(int index)
{
    choose(m_tree->topLevelItem(index));
}

void QueryFilterTree::choose(QTreeWidgetItem *node)
{
    if (!node)
        return;
    m_tree->setCurrentItem(node);
    emit nodeChosen(); // chosen again: asked again
}

} // namespace controls
