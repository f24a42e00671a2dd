#pragma once

#include "controls/QueryFilterValues.h"
#include "controls/QueryWindowDescription.h"

#include <QGroupBox>

class QTreeWidget;

namespace controls {

// The side tree of a query window (QuerySideTree): a titled, read-only tree whose chosen node is
// one more filter value: the flat tree of a statement, or a tree the window builds itself. A
// click on a node chooses it (again, when it was chosen already); the arrow keys only move the
// selection, and the next click asks.
class QueryFilterTree : public QGroupBox
{
    Q_OBJECT

public:
    explicit QueryFilterTree(QuerySideTree description, QWidget *parent = nullptr, db::Connection *connection = nullptr);

    // The tree was built by the window's own filler and is never filled again.
    bool isBuilt() const { return bool(m_description.build); }

    // Empties the tree, then adds the first node and one node per row of `statement`, and selects
    // the first node without signalling a choice. Raises DbError when the rows cannot be read
    // (the tree then holds the first node only).
    void refill(db::Connection *connection, const QString &statement);

    bool isEmpty() const;
    // The chosen node: index 0 for the first node (or none), else the node's position with its
    // code and name.
    FilterValue value() const;
    // Chooses the top-level node at `index` as a click would (signals nodeChosen).
    void choose(int index);
    // Chooses `node` as a click would.
    void choose(QTreeWidgetItem *node);

    QTreeWidget *tree() const { return m_tree; }
    const QuerySideTree &description() const { return m_description; }

signals:
    // The user clicked a node.
    void nodeChosen();

private:
    QuerySideTree m_description;
    QTreeWidget *m_tree = nullptr;
};

} // namespace controls
