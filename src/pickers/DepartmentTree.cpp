#include "pickers/DepartmentTree.h"

#include "db/Dataset.h"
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
    const TMyRec parent = *record(node);
    db::Dataset query(m_connection);
    query.open(QStringLiteral("Select * From RS_BuMen  Where Left(BM_No,") + QString::number(parent.BM_No.size())
               + QStringLiteral(")=") + db::sqlQuote(parent.BM_No) + QStringLiteral(" And BM_DengJi=")
               + QString::number(parent.BM_DengJi + 1));
    for (query.first(); !query.eof(); query.next()) {
        const TMyRec child = currentDepartment(query);
        QTreeWidgetItem *childNode = addNode(node, child);
        // A child's own children are one level deeper still.
        if (child.BM_DengJi < m_deepestLevel)
            addChildren(childNode);
    }
}

QTreeWidgetItem *DepartmentTree::addNode(QTreeWidgetItem *parent, const TMyRec &record)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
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
