#include "controls/QueryDetailGrid.h"

#include "controls/GridEmptyText.h"
#include "controls/ResultGrid.h"
#include "core/QueryHelpers.h"

#include <QVBoxLayout>

namespace controls {

QueryDetailGrid::QueryDetailGrid(db::Dataset &master, QueryDetailDescription description, QWidget *parent)
    : QGroupBox(description.title, parent)
    , m_master(master)
    , m_description(std::move(description))
    , m_query(master.connection())
{
    m_grid = new ResultGrid(this);
    m_grid->setTitle(m_description.title);
    m_grid->setColumns(m_description.columns);
    m_grid->setDataset(&m_query);
    if (!m_description.emptyText.isEmpty())
        m_emptyText = new GridEmptyText(m_grid, m_description.emptyText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    connect(&m_master, &db::Dataset::aboutToReset, this, [this] { m_query.close(); });
    // Every reset of the master ends with a currentChanged, so this one connection follows
    // reopens, sorts and moves alike.
    connect(&m_master, &db::Dataset::currentChanged, this, &QueryDetailGrid::refresh);
}

QueryDetailGrid::~QueryDetailGrid()
{
    m_grid->setDataset(nullptr);
}

void QueryDetailGrid::refresh()
{
    m_query.close();
    if (!m_master.isActive() || m_master.currentIndex() < 0 || !m_description.statement)
        return;
    m_query.setConnection(m_master.connection());
    m_query.setSql(m_description.statement(m_master));
    OpenQuerySafe(m_query);
}

} // namespace controls
