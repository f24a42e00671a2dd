#include "controls/QueryChartView.h"

#include "controls/BarChartAxes.h"
#include "db/DatasetModel.h"
#include "db/FieldValue.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>

namespace controls {

QueryChartView::QueryChartView(const QueryChart &description, QWidget *parent)
    : QChartView(parent)
    , m_description(description)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(description.title);
    m_pages.setPointsPerPage(description.pointsPerPage);
    reload();
}

void QueryChartView::bind(db::DatasetModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &QueryChartView::reload);
        connect(model, &QAbstractItemModel::dataChanged, this, &QueryChartView::reload);
        connect(model, &QAbstractItemModel::rowsInserted, this, &QueryChartView::reload);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &QueryChartView::reload);
    }
    reload();
}

QList<double> QueryChartView::values(int series) const
{
    return m_values.value(series);
}

bool QueryChartView::previousPage()
{
    if (!m_pages.previous())
        return false;
    redraw();
    return true;
}

bool QueryChartView::nextPage()
{
    if (!m_pages.next())
        return false;
    redraw();
    return true;
}

void QueryChartView::clickPoint(int index)
{
    const int row = m_pages.rowOf(index);
    if (row >= 0)
        emit pointClicked(row);
}

// Reads every row of the model; the pages then pick their part of it.
void QueryChartView::reload()
{
    const db::Dataset *dataset = m_model ? m_model->dataset() : nullptr;
    if (m_description.valueFieldsOf) {
        QStringList names;
        if (dataset && dataset->isActive()) {
            for (const db::FieldDef &def : dataset->fieldDefs())
                names << def.name;
        }
        m_description.valueFields = m_description.valueFieldsOf(names);
        m_description.seriesTitles.clear();
        for (const QString &field : std::as_const(m_description.valueFields)) {
            const QStringList parts = field.split(u'_');
            m_description.seriesTitles << (m_description.seriesTitleOf ? m_description.seriesTitleOf(field)
                                           : parts.size() >= 3             ? parts[1]
                                                                           : field);
        }
    }
    m_allCategories.clear();
    m_allValues = QList<QList<double>>(m_description.valueFields.size());
    if (dataset && dataset->isActive()) {
        const int label = dataset->fieldIndex(m_description.labelField);
        QList<int> fields;
        for (const QString &name : m_description.valueFields)
            fields << dataset->fieldIndex(name);
        for (int row = 0; row < dataset->recordCount(); ++row) {
            m_allCategories << (label >= 0 ? dataset->valueAt(row, label).toString() : QString::number(row + 1));
            for (int s = 0; s < fields.size(); ++s)
                m_allValues[s] << (fields[s] >= 0 ? db::FieldValue::numberOf(dataset->valueAt(row, fields[s])).value_or(0.0) : 0.0);
        }
    }
    m_pages.reset(int(m_allCategories.size()));
    m_shown = QList<bool>(m_allValues.size(), true);
    redraw();
    emit reloaded();
}

bool QueryChartView::hasResult() const
{
    const db::Dataset *dataset = m_model ? m_model->dataset() : nullptr;
    return dataset && dataset->isActive();
}

QStringList QueryChartView::seriesTitles() const
{
    QStringList titles;
    for (int s = 0; s < m_description.valueFields.size(); ++s)
        titles << titleOf(s);
    return titles;
}

void QueryChartView::setSeriesShown(int series, bool shown)
{
    if (series < 0 || series >= m_shown.size() || m_shown[series] == shown)
        return;
    m_shown[series] = shown;
    redraw();
}

void QueryChartView::showAllSeries(bool shown)
{
    m_shown.fill(shown);
    redraw();
}

QString QueryChartView::titleOf(int series) const
{
    return series < m_description.seriesTitles.size() ? m_description.seriesTitles[series] : m_description.valueFields[series];
}

void QueryChartView::redraw()
{
    const int first = m_pages.first();
    const int count = m_pages.count();
    m_categories = m_allCategories.mid(first, count);
    m_values.clear(); // a series not ticked has no values on show
    for (int s = 0; s < m_allValues.size(); ++s)
        m_values << (m_shown.value(s, true) ? m_allValues[s].mid(first, count) : QList<double>());
    m_pointLabels.clear();

    ClearChartContents(chart());
    chart()->setTitle(m_description.title);
    double top = 0;
    for (const QList<double> &values : std::as_const(m_values)) {
        for (double v : values)
            top = std::max(top, v);
    }
    switch (m_description.kind) {
    case QueryChart::Kind::Bar:
        drawBars(top);
        break;
    case QueryChart::Kind::Line:
        drawLines(top);
        break;
    case QueryChart::Kind::Pie:
        drawPie();
        break;
    case QueryChart::Kind::RowBars:
        drawRowBars();
        break;
    }
}

void QueryChartView::drawBars(double top)
{
    auto *series = new QBarSeries;
    for (int s = 0; s < m_values.size(); ++s) {
        if (!m_shown.value(s, true))
            continue;
        auto *set = new QBarSet(titleOf(s));
        for (double v : m_values[s])
            set->append(v);
        series->append(set);
        connect(set, &QBarSet::clicked, this, &QueryChartView::clickPoint);
    }
    if (m_description.pointLabels) {
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->setLabelsFormat(QStringLiteral("@value"));
        for (double v : m_values.value(0))
            m_pointLabels << QString::number(v);
    }
    chart()->addSeries(series);
    // The category axis takes each text once: a label that comes back gets an invisible mark.
    QStringList labels = m_categories;
    for (int i = 1; i < labels.size(); ++i) {
        while (labels.mid(0, i).contains(labels[i]))
            labels[i] += QChar(0x200B);
    }
    AttachLabelledBarAxes(chart(), series, labels, top);
}

void QueryChartView::drawLines(double top)
{
    auto *xAxis = new QCategoryAxis;
    for (int i = 0; i < m_categories.size(); ++i)
        xAxis->append(m_categories[i], i);
    auto *yAxis = new QValueAxis;
    yAxis->setRange(0, top > 0 ? top * 1.1 : 1);
    chart()->addAxis(xAxis, Qt::AlignBottom);
    chart()->addAxis(yAxis, Qt::AlignLeft);
    for (int s = 0; s < m_values.size(); ++s) {
        if (!m_shown.value(s, true))
            continue;
        auto *series = new QLineSeries;
        series->setName(titleOf(s));
        for (int i = 0; i < m_values[s].size(); ++i)
            series->append(i, m_values[s][i]);
        if (m_description.pointLabels) {
            series->setPointLabelsVisible(true);
            series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        }
        chart()->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    if (m_description.pointLabels) {
        for (double v : m_values.value(0))
            m_pointLabels << QString::number(v);
    }
}

void QueryChartView::drawRowBars()
{
    if (m_categories.isEmpty())
        return; // no row: no series
    double top = 0;
    QList<double> wholes;
    for (const QList<double> &values : std::as_const(m_values)) {
        wholes << (values.isEmpty() ? 0.0 : double(db::FieldValue::roundHalfEven(values.first())));
        top = std::max(top, wholes.last());
    }
    auto *series = new QBarSeries;
    for (int s = 0; s < wholes.size(); ++s) {
        if (!m_shown.value(s, true))
            continue;
        auto *set = new QBarSet(titleOf(s));
        set->append(wholes[s]);
        if (s < m_description.colours.size())
            set->setColor(m_description.colours[s]);
        series->append(set);
        m_pointLabels << QString::number(wholes[s]);
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart()->addSeries(series);
    AttachLabelledBarAxes(chart(), series, {QString()}, top);
}

void QueryChartView::drawPie()
{
    auto *series = new QPieSeries;
    const QList<double> values = m_values.value(0);
    double total = 0;
    for (double v : values)
        total += v;
    for (int i = 0; i < values.size(); ++i) {
        QPieSlice *slice = series->append(m_categories[i], values[i]);
        if (m_description.pointLabels) {
            // The percent of the whole, to one decimal (a share of 0 when nothing is there).
            const double percent = total > 0 ? values[i] * 100 / total : 0;
            const QString text = m_categories[i] + u' ' + QString::number(percent, 'f', 1) + u'%';
            slice->setLabel(text);
            slice->setLabelVisible(true);
            m_pointLabels << text;
        }
        connect(slice, &QPieSlice::clicked, this, [this, i] { clickPoint(i); });
    }
    chart()->addSeries(series);
}

} // namespace controls
