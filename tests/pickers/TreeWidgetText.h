#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <functional>

// The tree as lines of its captions, two blanks per level, in display order.
inline QStringList treeLines(const QTreeWidget &tree)
{
    QStringList lines;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// The first node anywhere in the tree with exactly this caption; null when there is none.
inline QTreeWidgetItem *treeNode(const QTreeWidget &tree, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}
