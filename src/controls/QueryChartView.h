#pragma once

#include "controls/QueryWindowDescription.h"

#include <QChartView>
#include <QPointer>

namespace db {
class DatasetModel;
}

namespace controls {

// The chart of a query window: reads the rows of the grid's model (in the grid's order) and
// draws one series per value field, redrawn whenever the model's rows change.
class QueryChartView : public QChartView
{
    Q_OBJECT

public:
    explicit QueryChartView(const QueryChart &description, QWidget *parent = nullptr);

    // Follows `model` (none: an empty chart).
    void bind(db::DatasetModel *model);

    // The category labels and the values of one series as drawn now.
    QStringList categories() const { return m_categories; }
    QList<double> values(int series) const;

private:
    void redraw();

    QueryChart m_description;
    QPointer<db::DatasetModel> m_model;
    QStringList m_categories;
    QList<QList<double>> m_values;
};

} // namespace controls
