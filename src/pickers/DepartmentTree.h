#pragma once

#include <QList>
#include <QString>
#include <QTreeWidget>

#include <functional>

namespace db {
class Connection;
}

// The department record of one tree node.
struct TMyRec
{
    QString BM_No;     // trimmed; empty for the root "全部员工"
    QString BM_Name;   // trimmed
    int BM_DengJi = 0; // level, 1 = top
};

// The department tree of the staff and department pickers: the root "全部员工" (all
// departments) followed by the departments of RS_BuMen down to a given level, each child below
// the department whose code its own code starts with. The records belong to the tree.
class DepartmentTree : public QTreeWidget
{
    Q_OBJECT

public:
    using Labeller = std::function<QString(const TMyRec &record)>;

    explicit DepartmentTree(QWidget *parent = nullptr);

    // Fills the tree with the departments of levels 1 to `deepestLevel`, each node labelled by
    // `label`, and selects the root. Raises DbError.
    void load(db::Connection *connection, int deepestLevel, const Labeller &label);

    // The record of a node; nullptr for no node.
    const TMyRec *record(const QTreeWidgetItem *item) const;
    // The record of the selected node; nullptr when no node is selected.
    const TMyRec *selectedRecord() const;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const TMyRec &record);
    void addChildren(QTreeWidgetItem *node);

    db::Connection *m_connection = nullptr;
    int m_deepestLevel = 0;
    Labeller m_label;
    QList<TMyRec> m_records;
};
