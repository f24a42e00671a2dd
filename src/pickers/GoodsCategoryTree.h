#pragma once

#include <QHash>
#include <QString>
#include <QTreeWidget>

namespace db {
class Connection;
}

// The record of one goods category node. Categories are coded by prefix: a child's code begins
// with its parent's. The root "全部类别" has an empty code and level 0.
struct GoodsCategoryRec
{
    QString HPLB_ID;           // trimmed
    QString HPLB_Name;         // trimmed
    qint16 HPLB_BianMaDengJi = 0;
};

// The goods category tree of the stock pickers: the root "全部类别", the first-level categories
// of CK_HuoPinLeiBie under it and, below each, its sub-categories down to level 4. The records
// belong to the tree.
class GoodsCategoryTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit GoodsCategoryTree(QWidget *parent = nullptr);

    // Empties the tree and fills it anew from `connection`. Raises DbError (the tree keeps what
    // it holds so far).
    void load(db::Connection *connection);

    // Adds the sub-categories of the category coded `parentCode` under `parent`, each followed by
    // its own sub-categories while its level is at most 3. Raises DbError.
    void FillGoodsCategoryTree(QTreeWidgetItem *parent, const QString &parentCode);

    // The record of a node; nullptr for no node.
    const GoodsCategoryRec *record(const QTreeWidgetItem *node) const;
    QTreeWidgetItem *root() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }

    // The condition a node adds to a goods list joined to CK_HuoPinLeiBie as HPLB: the node's
    // category and its whole branch; nothing for the root.
    static QString branchCondition(const GoodsCategoryRec &record);

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const GoodsCategoryRec &record, int image);

    db::Connection *m_connection = nullptr;
    QHash<const QTreeWidgetItem *, GoodsCategoryRec> m_records;
};
