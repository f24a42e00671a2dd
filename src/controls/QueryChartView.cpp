#include "controls/QueryChartView.h"

#include "controls/BarChartAxes.h"
#include "db/DatasetModel.h"
#include "db/FieldValue.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

namespace controls {

QueryChartView::QueryChartView(const QueryChart &description, QWidget *parent)
    : QChartView(parent)
    , m_description(description)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(description.title);
    redraw();
}

void QueryChartView::bind(db::DatasetModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &QueryChartView::redraw);
        connect(model, &QAbstractItemModel::dataChanged, this, &QueryChartView::redraw);
        connect(model, &QAbstractItemModel::rowsInserted, this, &QueryChartView::redraw);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &QueryChartView::redraw);
    }
    redraw();
}

QList<double> QueryChartView::values(int series) const
{
    return m_values.value(series);
}

void QueryChartView::redraw()
{
    m_categories.clear();
    m_values = QList<QList<double>>(m_description.valueFields.size());
    const db::Dataset *dataset = m_model ? m_model->dataset() : nullptr;
    if (dataset && dataset->isActive()) {
        const int label = dataset->fieldIndex(m_description.labelField);
        for (int row = 0; row < dataset->recordCount(); ++row) {
            m_categories << (label >= 0 ? dataset->valueAt(row, label).toString() : QString::number(row + 1));
            for (int s = 0; s < m_description.valueFields.size(); ++s) {
                const int field = dataset->fieldIndex(m_description.valueFields[s]);
                m_values[s] << (field >= 0 ? db::FieldValue::numberOf(dataset->valueAt(row, field)).value_or(0.0) : 0.0);
            }
        }
    }

    ClearChartContents(chart());
    const auto titleOf = [this](int s) {
        return s < m_description.seriesTitles.size() ? m_description.seriesTitles[s] : m_description.valueFields[s];
    };
    double top = 0;
    for (const QList<double> &values : m_values) {
        for (double v : values)
            top = std::max(top, v);
    }
    if (m_description.kind == QueryChart::Kind::Bar) {
        auto *series = new QBarSeries;
        for (int s = 0; s < m_values.size(); ++s) {
            auto *set = new QBarSet(titleOf(s));
            for (double v : m_values[s])
                set->append(v);
            series->append(set);
        }
        chart()->addSeries(series);
        AttachLabelledBarAxes(chart(), series, m_categories, top);
        return;
    }
    auto *xAxis = new QCategoryAxis;
    for (int i = 0; i < m_categories.size(); ++i)
        xAxis->append(m_categories[i], i);
    auto *yAxis = new QValueAxis;
    yAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    chart()->addAxis(xAxis, Qt::AlignBottom);
    chart()->addAxis(yAxis, Qt::AlignLeft);
    for (int s = 0; s < m_values.size(); ++s) {
        auto *series = new QLineSeries;
        series->setName(titleOf(s));
        for (int i = 0; i < m_values[s].size(); ++i)
            series->append(i, m_values[s][i]);
        chart()->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
}

} // namespace controls
