#pragma once

#include "controls/QueryWindowDescription.h"
#include "db/Dataset.h"

#include <QGroupBox>

class QLineEdit;

namespace controls {

class GridEmptyText;
class ResultGrid;

// A summary panel of a query window (QueryPanel): read-only texts beside a grid of its own.
class QueryPanelView : public QGroupBox
{
    Q_OBJECT

public:
    QueryPanelView(QueryPanel description, db::Connection *connection, QWidget *parent = nullptr);
    ~QueryPanelView() override;

    // Opens the summary quietly and fills the texts from its first row. False when it could not
    // be opened (the texts stay as they were); true when the panel has no summary.
    bool fillSummary(const QueryFilterValues &values, const QueryContext &context);
    // Opens the grid's statement and shows its row count where a text asks for it. Raises DbError.
    void fillGrid(const QueryFilterValues &values, const QueryContext &context);

    // The text box with this object name; null when there is none.
    QLineEdit *text(const QString &objectName) const;
    ResultGrid *grid() const { return m_grid; }
    GridEmptyText *emptyText() const { return m_emptyText; }
    db::Dataset &dataset() { return m_query; }

private:
    QueryPanel m_description;
    db::Dataset m_query;
    QList<QLineEdit *> m_texts; // one per description text
    ResultGrid *m_grid = nullptr;
    GridEmptyText *m_emptyText = nullptr;
};

} // namespace controls
