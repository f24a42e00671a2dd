#pragma once

#include "db/Dataset.h"

#include <QHash>
#include <QString>
#include <QTreeWidget>

// The record of one node of the item group tree: FDS_ID and FDS_Name of a group, FT_No and
// FT_Name of an item type (both trimmed); the code is empty on "全部菜品".
struct ItemGroupRec
{
    QString Code;
    QString Name;
};

// The item group tree of the item lists: "全部菜品", then one node per FoodTypeForSum row with
// the FoodType rows of that group below it, in table order. Each node's caption is its code, "|"
// and its name. The records belong to the tree.
class ItemGroupTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ItemGroupTree(QWidget *parent = nullptr);

    // Empties the tree and fills it anew from `connection`. Raises DbError (the tree keeps what
    // it holds so far).
    void load(db::Connection *connection);

    // The record of a node; nullptr for no node.
    const ItemGroupRec *record(const QTreeWidgetItem *node) const;

    // Which rows of an item list (with the fields FT_No and FDS_ID) a node shows: an empty
    // predicate for "全部菜品", the type's items for a type, the group's for a group. Codes
    // compare as the database compares them, without regard to case or trailing blanks.
    db::Dataset::FilterPredicate filterOf(const QTreeWidgetItem *node) const;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const ItemGroupRec &record, int image);

    QHash<const QTreeWidgetItem *, ItemGroupRec> m_records;
};
