#include "controls/QueryFilterTree.h"

#include "db/Dataset.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace controls {

namespace {

constexpr int CodeRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

} // namespace

QueryFilterTree::QueryFilterTree(QuerySideTree description, QWidget *parent)
    : QGroupBox(description.caption, parent)
    , m_description(std::move(description))
{
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    (new QVBoxLayout(this))->addWidget(m_tree);
    setMaximumWidth(180);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (!m_filling && current)
            emit nodeChosen();
    });
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] {
        if (m_pressOnCurrent)
            emit nodeChosen();
        m_pressOnCurrent = false;
    });
}

bool QueryFilterTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QTreeWidgetItem *pressed = m_tree->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        m_pressOnCurrent = pressed && pressed == m_tree->currentItem();
    }
    return QGroupBox::eventFilter(watched, event);
}

void QueryFilterTree::refill(db::Connection *connection, const QString &statement)
{
    const QScopedValueRollback filling(m_filling, true);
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
    QTreeWidgetItem *node = m_tree->topLevelItem(index);
    if (!node)
        return;
    if (node == m_tree->currentItem())
        emit nodeChosen(); // chosen again: asked again
    else
        m_tree->setCurrentItem(node);
}

} // namespace controls
