#include "statistics/SpecialListWindow.h"

#include "core/MessageBox.h"
#include "db/Connection.h"
#include "db/SqlQuote.h"

using namespace controls;

namespace {

SpecialListWindow &listWindow(QueryWindow &window)
{
    return static_cast<SpecialListWindow &>(window);
}

} // namespace

SpecialListWindow::SpecialListWindow(SpecialListKind kind, QWidget *parent)
    : SpecialListWindow(std::make_shared<int>(0), std::move(kind), parent)
{
}

SpecialListWindow::SpecialListWindow(std::shared_ptr<int> type, SpecialListKind kind, QWidget *parent)
    : QueryWindow(describe(type, kind), parent)
    , m_type(std::move(type))
    , m_kind(std::move(kind))
{
}

QueryWindowDescription SpecialListWindow::describe(const std::shared_ptr<int> &type, const SpecialListKind &kind)
{
    QueryWindowDescription d;
    d.title = kind.designCaption;
    d.statement = [type, listSql = kind.listSql](const QueryFilterValues &, const QueryContext &) { return listSql(*type); };
    d.columns = QueryColumns::fromDeclared(kind.columns);
    d.keyField = kind.keyField;
    d.queryCaption.clear();
    d.exportCaption.clear();
    d.closeCaption = QStringLiteral("返回(&C)");

    QueryAction add;
    add.caption = QStringLiteral("&添加(&M)");
    add.needsRow = false;
    add.run = [](QueryWindow &window) { listWindow(window).addRows(); };
    QueryAction remove;
    remove.caption = QStringLiteral("&删除(N)");
    remove.run = [](QueryWindow &window) { listWindow(window).deleteCurrentRow(); };
    // An empty list has nothing to delete.
    remove.enabledWhen = [](const QueryWindow &window) { return window.currentRow() >= 0; };
    d.actions = {add, remove};
    return d;
}

void SpecialListWindow::Load(int type)
{
    *m_type = type;
    const QString caption = m_kind.captionOf ? m_kind.captionOf(type) : QString();
    setWindowTitle(caption.isEmpty() ? m_kind.designCaption : caption);
    runQuery();
}

void SpecialListWindow::addRows()
{
    db::Connection *connection = dataset().connection();
    const QStringList numbers = m_kind.pickNumbers(this);
    if (numbers.isEmpty() || !connection)
        return;
    try {
        m_kind.add(*connection, *m_type, numbers);
    } catch (const std::exception &error) {
        ShowMsg(QString::fromUtf8(error.what()));
    }
    runQuery();
}

void SpecialListWindow::deleteCurrentRow()
{
    db::Connection *connection = dataset().connection();
    if (currentRow() < 0 || !connection)
        return;
    try {
        connection->execute(m_kind.deleteSql + db::sqlLiteral(currentValue(m_kind.keyField)));
    } catch (const std::exception &error) {
        ShowMsg(QStringLiteral("因:") + QString::fromUtf8(error.what()) + QStringLiteral("删除明细失败!"));
    }
    runQuery();
}
