#include "pickers/DepartmentTree.h"

#include "controls/TreeImages.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/DbError.h"
#include "db/SqlQuote.h"

namespace {

constexpr int kRecordRole = Qt::UserRole + 1;

TMyRec currentDepartment(const db::Dataset &query)
{
    TMyRec record;
    record.BM_No = query.fieldByName(QStringLiteral("BM_No")).asString().trimmed();
    record.BM_Name = query.fieldByName(QStringLiteral("BM_Name")).asString().trimmed();
    record.BM_DengJi = query.fieldByName(QStringLiteral("BM_DengJi")).asInteger();
    return record;
}

TMyRec currentPerson(const db::Dataset &query)
{
    TMyRec record;
    record.BM_No = query.fieldByName(QStringLiteral("DA_ID")).asString().trimmed();
    record.BM_Name = query.fieldByName(QStringLiteral("DA_XingMing")).asString().trimmed();
    record.BM_DengJi = TMyRec::StaffLevel;
    record.kind = TMyRec::Staff;
    return record;
}

QString codeAndName(const TMyRec &record)
{
    return record.BM_No + u'|' + record.BM_Name;
}

} // namespace

DepartmentTree::DepartmentTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvBuMen"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void DepartmentTree::load(db::Connection *connection, int deepestLevel, const Labeller &label)
{
    clear();
    m_records.clear();
    m_connection = connection;
    m_deepestLevel = deepestLevel;
    m_label = label;

    TMyRec root;
    root.BM_Name = QStringLiteral("全部员工");
    QTreeWidgetItem *rootNode = addNode(nullptr, root);

    db::Dataset query(connection);
    query.open(QStringLiteral("Select * from RS_BuMen Where BM_DengJi=1"));
    for (query.first(); !query.eof(); query.next())
        addChildren(addNode(nullptr, currentDepartment(query)));

    setCurrentItem(rootNode);
}

void DepartmentTree::addChildren(QTreeWidgetItem *node)
{
    for (const TMyRec &child : subDepartments(*record(node))) {
        QTreeWidgetItem *childNode = addNode(node, child);
        // A child's own children are one level deeper still.
        if (child.BM_DengJi < m_deepestLevel)
            addChildren(childNode);
    }
}

QList<TMyRec> DepartmentTree::subDepartments(const TMyRec &parent) const
{
    db::Dataset query(m_connection);
    query.open(QStringLiteral("Select * From RS_BuMen  Where Left(BM_No,") + QString::number(parent.BM_No.size())
               + QStringLiteral(")=") + db::sqlQuote(parent.BM_No) + QStringLiteral(" And BM_DengJi=")
               + QString::number(parent.BM_DengJi + 1));
    QList<TMyRec> children;
    for (query.first(); !query.eof(); query.next())
        children << currentDepartment(query);
    return children;
}

void DepartmentTree::addRoot(const QString &caption)
{
    clear();
    m_records.clear();
    TMyRec root;
    root.BM_Name = QStringLiteral("全部员工");
    setCurrentItem(addNode(nullptr, root, caption, controls::TreeImageAll));
}

void DepartmentTree::fillDepartmentsAndStaff(db::Connection *connection, const QString &giversSql)
{
    m_connection = connection;
    m_giversSql = giversSql;
    addRoot(QStringLiteral("|全部员工"));
    QTreeWidgetItem *root = currentItem();
    try {
        db::Dataset query(connection);
        query.open(QStringLiteral("Select * from RS_BuMen Where BM_DengJi=1"));
        for (query.first(); !query.eof(); query.next()) {
            const TMyRec department = currentDepartment(query);
            AddDepartmentStaffNodes(addNode(nullptr, department, codeAndName(department), controls::TreeImageGroup));
        }
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error); // the window opens with the part built so far
    }
    setCurrentItem(root);
}

void DepartmentTree::fillDepartments(db::Connection *connection, const QString &topLevelSql)
{
    m_connection = connection;
    addRoot(QStringLiteral("全部员工"));
    QTreeWidgetItem *root = currentItem();
    try {
        db::Dataset query(connection);
        query.open(topLevelSql);
        for (query.first(); !query.eof(); query.next()) {
            const TMyRec department = currentDepartment(query);
            AddChildDepartments(addNode(nullptr, department, department.BM_Name, controls::TreeImageGroup));
        }
    } catch (const db::DbError &error) {
        ShowExceptionMessage(error);
    }
    setCurrentItem(root);
}

void DepartmentTree::AddDepartmentStaffNodes(QTreeWidgetItem *node)
{
    const TMyRec parent = *record(node);
    const QList<TMyRec> children = subDepartments(parent);
    if (children.isEmpty()) {
        // A leaf department: all its staff but the suspended and the departed.
        db::Dataset staff(m_connection);
        staff.open(QStringLiteral("Select * From RS_DangAn Where (DA_BuMenBianHao=%1) And (IsNull(DA_RenShiZhuangTai,0) Not In (1,2))")
                       .arg(db::sqlQuote(parent.BM_No)));
        for (staff.first(); !staff.eof(); staff.next()) {
            const TMyRec person = currentPerson(staff);
            addNode(node, person, codeAndName(person), controls::TreeImageStaff);
        }
        return;
    }
    // The giver list is read afresh for each department; its givers of this very department
    // stand once, after the first sub-department's subtree.
    db::Dataset givers(m_connection);
    givers.open(m_giversSql);
    bool giversAdded = false;
    for (const TMyRec &child : children) {
        QTreeWidgetItem *childNode = addNode(node, child, codeAndName(child), controls::TreeImageEntry);
        if (child.BM_DengJi <= 3)
            AddDepartmentStaffNodes(childNode);
        if (giversAdded)
            continue;
        giversAdded = true;
        for (givers.first(); !givers.eof(); givers.next()) {
            if (givers.fieldByName(QStringLiteral("DA_BuMenBianHao")).asString().trimmed() != parent.BM_No)
                continue;
            const TMyRec person = currentPerson(givers);
            addNode(node, person, codeAndName(person), controls::TreeImageStaff);
        }
    }
}

void DepartmentTree::AddChildDepartments(QTreeWidgetItem *node)
{
    for (const TMyRec &child : subDepartments(*record(node))) {
        QTreeWidgetItem *childNode = addNode(node, child, child.BM_Name, controls::TreeImageEntry);
        if (child.BM_DengJi <= 4)
            AddChildDepartments(childNode);
    }
}

QString DepartmentTree::condition(const TMyRec &record, const QString &staffColumn)
{
    if (record.BM_No.isEmpty())
        return {};
    if (record.kind == TMyRec::Staff)
        return QStringLiteral(" And (%1=%2)").arg(staffColumn, db::sqlQuote(record.BM_No));
    return QStringLiteral(" And (Left(DA_BuMenBianHao,%1)=%2)").arg(record.BM_No.size()).arg(db::sqlQuote(record.BM_No));
}

QTreeWidgetItem *DepartmentTree::addNode(QTreeWidgetItem *parent, const TMyRec &record, const QString &caption, int image)
{
    QTreeWidgetItem *item = addNode(parent, record);
    item->setText(0, caption);
    controls::setTreeNodeImage(item, image, controls::TreeImageSelected);
    return item;
}

QTreeWidgetItem *DepartmentTree::addNode(QTreeWidgetItem *parent, const TMyRec &record)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    if (m_label)
        item->setText(0, m_label(record));
    item->setData(0, kRecordRole, int(m_records.size()));
    m_records.append(record);
    return item;
}

const TMyRec *DepartmentTree::record(const QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    bool ok = false;
    const int index = item->data(0, kRecordRole).toInt(&ok);
    if (!ok || index < 0 || index >= m_records.size())
        return nullptr;
    return &m_records[index];
}

const TMyRec *DepartmentTree::selectedRecord() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : record(selected.first());
}
