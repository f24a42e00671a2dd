#pragma once

#include "controls/QueryFilterValues.h"
#include "controls/QueryWindowDescription.h"

#include <QGroupBox>

class QTreeWidget;

namespace controls {

// The side tree of a query window (QuerySideTree): a titled, flat, read-only tree whose chosen
// node is one more filter value.
class QueryFilterTree : public QGroupBox
{
    Q_OBJECT

public:
    explicit QueryFilterTree(QuerySideTree description, QWidget *parent = nullptr);

    // Empties the tree, then adds the first node and one node per row of `statement`, and selects
    // the first node without signalling a choice. Raises DbError when the rows cannot be read
    // (the tree then holds the first node only).
    void refill(db::Connection *connection, const QString &statement);

    bool isEmpty() const;
    // The chosen node: index 0 for the first node (or none), else the node's position with its
    // code and name.
    FilterValue value() const;
    // Chooses the node at `index` as the user would (signals nodeChosen).
    void choose(int index);

    QTreeWidget *tree() const { return m_tree; }
    const QuerySideTree &description() const { return m_description; }

signals:
    // The user chose another node (mouse or keyboard).
    void nodeChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QuerySideTree m_description;
    QTreeWidget *m_tree = nullptr;
    bool m_filling = false;
    // A press on the node already chosen: its click chooses it again (a move signals by itself).
    bool m_pressOnCurrent = false;
};

} // namespace controls
