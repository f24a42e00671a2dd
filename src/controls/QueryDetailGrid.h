#pragma once

#include "controls/GridColumn.h"
#include "db/Dataset.h"

#include <QGroupBox>
#include <QList>
#include <QString>

#include <functional>

namespace controls {

class GridEmptyText;
class ResultGrid;

// The lower grid of a master-detail query window: the rows that belong to the master grid's
// current row.
struct QueryDetailDescription
{
    QString title; // the caption of the group around the grid
    // The statement for the master's current row (read through master.fieldByName()).
    std::function<QString(const db::Dataset &master)> statement;
    QList<GridColumn> columns;
    QString emptyText;
};

// A grid in a titled group that follows the current row of a master dataset: each time the
// master moves to a row (or reopens with rows) the detail query is closed and opened again for
// that row, quietly through OpenQuerySafe (a failure leaves it empty); while the master has no
// row the detail is closed.
class QueryDetailGrid : public QGroupBox
{
    Q_OBJECT

public:
    QueryDetailGrid(db::Dataset &master, QueryDetailDescription description, QWidget *parent = nullptr);
    ~QueryDetailGrid() override;

    ResultGrid *grid() const { return m_grid; }
    db::Dataset &dataset() { return m_query; }
    // Follows the master's current row now.
    void refresh();

private:
    db::Dataset &m_master;
    QueryDetailDescription m_description;
    db::Dataset m_query;
    ResultGrid *m_grid = nullptr;
    GridEmptyText *m_emptyText = nullptr;
};

} // namespace controls
