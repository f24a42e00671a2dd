#pragma once

#include <QList>
#include <QString>
#include <QTreeWidget>

#include <functional>

namespace db {
class Connection;
}

// The record of one tree node: a department, or a person under a department.
struct TMyRec
{
    enum Kind : short { Department = 0, Staff = 1 };
    // The level of a staff node.
    static constexpr int StaffLevel = 9;

    QString BM_No;     // the code, trimmed: BM_No, or DA_ID of a person; empty for the root "全部员工"
    QString BM_Name;   // the name, trimmed: BM_Name, or DA_XingMing of a person
    int BM_DengJi = 0; // level, 1 = top; StaffLevel for a person
    short kind = Department;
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

    // The department and staff form of a query window's tree: the root "|全部员工", then each
    // top-level department ("code|name") with its subtree from AddDepartmentStaffNodes, the root
    // selected. `giversSql` is the window's giver list (DA_ID, DA_XingMing, DA_BuMenBianHao).
    // A read that fails is reported with the standard message and the tree keeps what it holds.
    void fillDepartmentsAndStaff(db::Connection *connection, const QString &giversSql);
    // The department-only form: the root, then the departments of `topLevelSql` captioned by
    // name, each with its subtree from AddChildDepartments. Failures as above.
    void fillDepartments(db::Connection *connection, const QString &topLevelSql);

    // Below a department node: its sub-departments, each followed (to level 3) by its own subtree,
    // with the window's givers of this department once after the first sub-department's subtree;
    // a department without sub-departments lists its staff that are neither suspended nor gone.
    // Sub-departments of level 4 come without children. Raises DbError.
    void AddDepartmentStaffNodes(QTreeWidgetItem *node);
    // Below a department node: its sub-departments only (captioned by name), expanded to level 4.
    // Raises DbError.
    void AddChildDepartments(QTreeWidgetItem *node);

    // The condition a node adds to a query whose staff column is `staffColumn` (the query joined
    // to RS_DangAn on it): none for the root, the person for a staff node, the department and
    // every department below it for a department node.
    static QString condition(const TMyRec &record, const QString &staffColumn);

    // The record of a node; nullptr for no node.
    const TMyRec *record(const QTreeWidgetItem *item) const;
    // The record of the selected node; nullptr when no node is selected.
    const TMyRec *selectedRecord() const;

private:
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const TMyRec &record);
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const TMyRec &record, const QString &caption, int image);
    // The root "全部员工" of the query windows' forms.
    void addRoot(const QString &caption);
    // The departments one level below `parent`, in the order read.
    QList<TMyRec> subDepartments(const TMyRec &parent) const;
    void addChildren(QTreeWidgetItem *node);

    db::Connection *m_connection = nullptr;
    int m_deepestLevel = 0;
    Labeller m_label;
    QString m_giversSql;
    QList<TMyRec> m_records;
};
