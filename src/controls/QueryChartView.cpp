#include "controls/QueryChartView.h"

#include "controls/BandedLayout.h"
#include "controls/BarChartAxes.h"
#include "controls/ChartColours.h"
#include "controls/ChartFit.h"
#include "controls/ChartLabels.h"
#include "controls/ChartLegend.h"
#include "db/DatasetModel.h"
#include "db/FieldValue.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace controls {

namespace {

// Room between the legend and the chart's lower edge, and between the legend and the axis.
constexpr int LegendBottomGap = 4;
constexpr int LegendTopGap = 4;
// The least height of the title, the category labels and a plot whose value labels can be
// written, below the legend: a window too small for both scrolls rather than squeezing the plot
// to a strip whose value labels are cut.
constexpr int LeastChartHeight = 200;
// Room between a pie and its legend at its right, the most of the chart's width the legend takes
// there before the chart is made taller for fewer, longer columns, and the most of its height the
// legend takes under the pie.
constexpr int PieLegendGap = 8;
constexpr double PieLegendShare = 0.8;
constexpr double PieLegendRowsShare = 0.25;

// The value axis of a chart (its first vertical axis).
QValueAxis *valueAxisOf(QChart *chart)
{
    return qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
}

// The font the chart's theme gives axis labels (and the values written at bars).
QFont themedLabelFont(QChart *chart)
{
    auto *probe = new QBarCategoryAxis;
    chart->addAxis(probe, Qt::AlignBottom);
    const QFont font = probe->labelsFont();
    chart->removeAxis(probe);
    delete probe;
    return font;
}

} // namespace

QueryChartView::QueryChartView(const QueryChart &description, QWidget *parent)
    : QChartView(parent)
    , m_description(description)
    , m_requestedPerPage(description.pointsPerPage)
    , m_legend(std::make_unique<ChartLegend>(chart()))
{
    setRenderHint(QPainter::Antialiasing);
    chart()->setTitle(description.title);
    chart()->legend()->hide(); // ChartLegend writes every title whole
    m_labelFont = themedLabelFont(chart());
    m_baseMargins = chart()->margins();
    setMinimumHeight(LeastChartHeight); // raised by the legend's rows (placeLegend)
    m_pages.setPointsPerPage(description.pointsPerPage);
    connect(chart(), &QChart::plotAreaChanged, this, &QueryChartView::placeLineLabels);
    // Paging, the pie's size and the room above the bars follow the plot once its layout settled.
    connect(chart(), &QChart::plotAreaChanged, this, &QueryChartView::followPlotArea, Qt::QueuedConnection);
    reload();
}

QueryChartView::~QueryChartView() = default;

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

void QueryChartView::setTitle(const QString &title)
{
    m_description.title = title;
    chart()->setTitle(title);
}

QList<double> QueryChartView::values(int series) const
{
    return m_values.value(series);
}

void QueryChartView::setPointsPerPage(int points)
{
    m_requestedPerPage = qMax(0, points);
    m_pages.setPointsPerPage(m_requestedPerPage);
    refit();
    redraw();
}

void QueryChartView::setPagesToFit(bool fit)
{
    if (m_pagesToFit == fit)
        return;
    m_pagesToFit = fit;
    if (refit())
        redraw();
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
                                           : parts.size() >= 3             ? shownPart(parts[1])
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
            m_allCategories << (label >= 0 ? chartLabelOf(dataset->valueAt(row, label)) : QString::number(row + 1));
            for (int s = 0; s < fields.size(); ++s)
                m_allValues[s] << (fields[s] >= 0 ? db::FieldValue::numberOf(dataset->valueAt(row, fields[s])).value_or(0.0) : 0.0);
        }
    }
    m_seriesColours = distinctChartColours(int(m_allValues.size()), m_description.colours);
    m_pages.reset(int(m_allCategories.size()));
    m_pages.setPointsPerPage(m_requestedPerPage);
    m_shown = QList<bool>(m_allValues.size(), true);
    refit();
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
    refit();
    redraw();
}

void QueryChartView::showAllSeries(bool shown)
{
    m_shown.fill(shown);
    refit();
    redraw();
}

QColor QueryChartView::colourOf(int series) const
{
    return m_description.kind == QueryChart::Kind::Pie ? m_sliceColours.value(series) : m_seriesColours.value(series);
}

QString QueryChartView::titleOf(int series) const
{
    return series < m_description.seriesTitles.size() ? m_description.seriesTitles[series] : m_description.valueFields[series];
}

bool QueryChartView::refit()
{
    const QList<int> starts = fittedPageStarts();
    if (starts == m_pages.pageStarts() || (starts.size() <= 1 && m_pages.pageStarts().isEmpty()))
        return false;
    m_pages.setPageStarts(starts); // the first point on show stays on show
    return true;
}

QList<int> QueryChartView::fittedPageStarts() const
{
    // A line without its values written shows the whole range, its axis labelling every so many
    // points (fittedLineLabelStep); bars and written values take the room each point needs.
    const bool categories = m_description.kind == QueryChart::Kind::Bar
                            || (m_description.kind == QueryChart::Kind::Line && m_description.pointLabels);
    if (!m_pagesToFit || !categories || !isVisible() || m_allCategories.isEmpty() || chart()->plotArea().width() <= 0)
        return {};
    const QFontMetricsF metrics(m_labelFont);
    ChartRoom room = CategoryRoomOf(chart(), m_description.kind == QueryChart::Kind::Line ? LineAxisExtraSlots : BarAxisExtraSlots);
    room.labelHeight = metrics.height();
    // The chart gives the labels below the plot at most 0.4 of the height the title leaves.
    const QMarginsF margins = chart()->margins();
    const double titleHeight = chart()->title().isEmpty() ? 0 : QFontMetricsF(chart()->titleFont()).height() + 8;
    room.uprightRoom = 0.4 * (chart()->size().height() - margins.top() - margins.bottom() - titleHeight) - 10;
    int shownSeries = 0;
    for (int s = 0; s < m_allValues.size(); ++s)
        shownSeries += m_shown.value(s, true) ? 1 : 0;
    // Bars of several series stand side by side in their category, each with its value.
    room.valuesPerPoint = m_description.kind == QueryChart::Kind::Bar ? std::max(1, shownSeries) : 1;
    QList<PointTexts> points;
    for (int row = 0; row < m_allCategories.size(); ++row) {
        PointTexts texts;
        texts.label = metrics.horizontalAdvance(m_allCategories[row]);
        for (int s = 0; m_description.pointLabels && s < m_allValues.size(); ++s) {
            if (m_shown.value(s, true))
                texts.value = std::max(texts.value, metrics.horizontalAdvance(pointLabelText(m_allValues[s].value(row))));
        }
        points << texts;
    }
    return chart_fit::pageStarts(room, points, m_requestedPerPage);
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

    for (const LineLabel &label : std::as_const(m_lineLabels))
        delete label.item;
    m_lineLabels.clear();
    ClearChartContents(chart());
    chart()->setTitle(m_description.title);
    const auto [top, bottom] = valueSpan();
    QList<ChartLegendEntry> legend;
    for (int s = 0; s < m_values.size(); ++s) {
        if (m_shown.value(s, true))
            legend.append({titleOf(s), m_seriesColours.value(s)});
    }
    switch (m_description.kind) {
    case QueryChart::Kind::Bar:
        drawBars(top, bottom);
        break;
    case QueryChart::Kind::Line:
        drawLines(top, bottom);
        break;
    case QueryChart::Kind::Pie:
        drawPie();
        legend.clear();
        for (int i = 0; i < m_categories.size(); ++i)
            legend.append({m_pointLabels.value(i, m_categories[i]), m_sliceColours.value(i)});
        break;
    case QueryChart::Kind::RowBars:
        legend = drawRowBars();
        break;
    }
    m_legend->setEntries(legend);
    placeLegend();
    followPlotArea();
    emit pagesChanged();
}

std::pair<double, double> QueryChartView::valueSpan() const
{
    // Lines keep the scale of the whole result from page to page (and the width of its labels,
    // on which the plot's width depends); bars are scaled to the page, their values written.
    double top = 0;
    double bottom = 0; // below 0 when a value is negative (a loss)
    for (int s = 0; s < m_values.size(); ++s) {
        const bool whole = m_description.kind == QueryChart::Kind::Line && m_shown.value(s, true);
        QList<double> values = whole ? m_allValues[s] : m_values[s];
        if (m_description.kind == QueryChart::Kind::RowBars) // the first row's bars, taken whole
            values = values.isEmpty() ? values : QList<double>{double(db::FieldValue::roundHalfEven(values.first()))};
        for (double v : std::as_const(values)) {
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        }
    }
    return {top, bottom};
}

void QueryChartView::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    placeLegend();
}

void QueryChartView::placeLegend()
{
    // The view's size: the chart's own may be larger for a moment, while its margins are being set.
    const QSizeF size = QSizeF(this->size());
    const double width = size.width() - m_baseMargins.left() - m_baseMargins.right();
    const double height = m_legend->count() > 0 ? m_legend->heightFor(width) : 0;
    // A pie's legend stands under it while it takes a small part of the height, else beside it.
    if (m_description.kind == QueryChart::Kind::Pie && height > PieLegendRowsShare * size.height()) {
        placePieLegend();
        return;
    }
    QMargins margins = m_baseMargins;
    if (height > 0)
        margins.setBottom(LegendBottomGap + qCeil(height) + LegendTopGap);
    if (chart()->margins() != margins)
        chart()->setMargins(margins);
    // Raised only, as the chart view raises it to its chart's least size: a lower one would
    // undo that on the next resize.
    const int least = LeastChartHeight + (height > 0 ? margins.bottom() - m_baseMargins.bottom() : 0);
    if (minimumHeight() < least)
        setMinimumHeight(least);
    m_legend->placeIn(QRectF(m_baseMargins.left(), size.height() - LegendBottomGap - height, width, height));
}

void QueryChartView::placePieLegend()
{
    const QSizeF size = QSizeF(this->size());
    const double titleHeight = chart()->title().isEmpty() ? 0 : QFontMetricsF(chart()->titleFont()).height() + 8;
    const QRectF area(m_baseMargins.left(), m_baseMargins.top() + titleHeight,
                      size.width() - m_baseMargins.left() - m_baseMargins.right(),
                      size.height() - m_baseMargins.top() - m_baseMargins.bottom() - titleHeight);
    // The pie keeps a part of the width whatever the legend needs (a chart of a fixed size).
    const double width = std::min(m_legend->widthInColumns(area.height()), PieLegendShare * area.width());
    QMargins margins = m_baseMargins;
    if (width > 0)
        margins.setRight(m_baseMargins.right() + PieLegendGap + qCeil(width));
    if (chart()->margins() != margins)
        chart()->setMargins(margins);
    // Slices too many for the columns beside the pie make the chart taller, for fewer and
    // longer columns; at a width it is really shown at (raised only, as in placeLegend).
    if (isVisible() && m_legend->widthInColumns(area.height()) > PieLegendShare * area.width() && area.width() >= 300) {
        double height = area.height();
        while (m_legend->widthInColumns(height) > PieLegendShare * area.width() && height < 4000)
            height += 20;
        const int least = qCeil(height + titleHeight) + m_baseMargins.top() + m_baseMargins.bottom();
        if (minimumHeight() < least)
            setMinimumHeight(least);
    }
    m_legend->placeInColumns(QRectF(area.right() - width, area.top(), width, area.height()));
}

void QueryChartView::followPlotArea()
{
    // A new size or plot width (the value labels of a new result) may hold other pages.
    const QSizeF size = chart()->size();
    const double plotWidth = chart()->plotArea().width();
    if (size != m_fittedSize || std::abs(plotWidth - m_fittedPlotWidth) > 0.5) {
        m_fittedSize = size;
        m_fittedPlotWidth = plotWidth;
        if (refit()) {
            redraw(); // follows the plot area again, at the pages now fitted
            return;
        }
    }
    const int step = fittedLineLabelStep();
    if (step != m_lineLabelStep) {
        m_lineLabelStep = step;
        redraw();
        return;
    }
    fitPieToLabels();
    keepValueLabelsInside();
}

void QueryChartView::drawBars(double top, double bottom)
{
    auto *series = new QBarSeries;
    for (int s = 0; s < m_values.size(); ++s) {
        if (!m_shown.value(s, true))
            continue;
        auto *set = new QBarSet(titleOf(s));
        set->setColor(m_seriesColours.value(s));
        set->setLabelColor(Qt::black); // written above the bar, on the chart's white
        set->setLabelFont(m_labelFont);
        for (double v : m_values[s])
            set->append(v);
        series->append(set);
        connect(set, &QBarSet::clicked, this, &QueryChartView::clickPoint);
    }
    chart()->addSeries(series);
    if (!m_description.pointLabels) { // read against the numbers of the value axis
        AttachScaledBarAxes(chart(), series, distinctAxisLabels(m_categories), top, bottom)->setLabelsFont(m_labelFont);
        return;
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(15); // whole amounts, never "1.2e+06"
    for (double v : m_values.value(0))
        m_pointLabels << pointLabelText(v);
    AttachLabelledBarAxes(chart(), series, distinctAxisLabels(m_categories), top, bottom)->setLabelsFont(m_labelFont);
    writeZeroBarValues(series);
    placeLineLabels();
}

void QueryChartView::writeZeroBarValues(QAbstractBarSeries *series)
{
    const QList<QBarSet *> sets = series->barSets();
    for (int s = 0; s < sets.size(); ++s) {
        for (int i = 0; i < sets[s]->count(); ++i) {
            if (sets[s]->at(i) != 0)
                continue;
            // The middle of the set's bar within its category.
            const double x = i + (-0.5 + (s + 0.5) / double(sets.size())) * series->barWidth();
            auto *label = new QGraphicsSimpleTextItem(pointLabelText(0), chart());
            label->setFont(m_labelFont);
            label->setZValue(10);
            m_lineLabels.append({label, series, QPointF(x, 0)});
        }
    }
}

void QueryChartView::drawLines(double top, double bottom)
{
    auto *xAxis = new QCategoryAxis;
    // Each label stands under its point, the points half a step in from the edges.
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    xAxis->setStartValue(-0.5);
    const QStringList labels = distinctAxisLabels(m_categories);
    for (int i = 0; i < labels.size(); i += std::max(1, m_lineLabelStep))
        xAxis->append(labels[i], i);
    xAxis->setRange(-0.5, std::max(0.5, double(m_categories.size()) - 0.5));
    auto *yAxis = new QValueAxis;
    yAxis->setRange(bottom < 0 ? bottom * 1.1 : 0, top > 0 ? top * 1.1 : 1);
    if (!m_description.pointLabels)
        yAxis->applyNiceNumbers(); // read at round numbers
    if (top - bottom >= 10)
        yAxis->setLabelFormat(QStringLiteral("%.0f")); // amounts in whole numbers
    chart()->addAxis(xAxis, Qt::AlignBottom);
    chart()->addAxis(yAxis, Qt::AlignLeft);
    xAxis->setLabelsFont(m_labelFont); // after the theme gave the axis its own
    KeepCategoryLabelsWhole(chart(), xAxis);
    for (int s = 0; s < m_values.size(); ++s) {
        if (!m_shown.value(s, true))
            continue;
        auto *series = new QLineSeries;
        series->setName(titleOf(s));
        series->setColor(m_seriesColours.value(s));
        for (int i = 0; i < m_values[s].size(); ++i)
            series->append(i, m_values[s][i]);
        chart()->addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        // The chart's own point labels show six digits ("5.38131e+06"); ours show the amount.
        if (m_description.pointLabels) {
            for (int i = 0; i < m_values[s].size(); ++i) {
                auto *label = new QGraphicsSimpleTextItem(pointLabelText(m_values[s][i]), chart());
                label->setFont(m_labelFont);
                label->setZValue(10);
                m_lineLabels.append({label, series, QPointF(i, m_values[s][i])});
            }
        }
    }
    if (m_description.pointLabels) {
        for (double v : m_values.value(0))
            m_pointLabels << pointLabelText(v);
    }
    placeLineLabels();
}

int QueryChartView::fittedLineLabelStep() const
{
    const int points = int(m_categories.size());
    const ChartRoom room = CategoryRoomOf(chart(), LineAxisExtraSlots);
    if (m_description.kind != QueryChart::Kind::Line || points <= 1 || room.plotWidth <= 0)
        return 1;
    const QFontMetricsF metrics(m_labelFont);
    double widest = 0;
    for (const QString &label : m_categories)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    for (int step = 1; step < points; ++step) {
        // The axis gives each label its share of its width; neighbouring labels stand `step`
        // points apart.
        const int labels = (points + step - 1) / step;
        if (chart_fit::labelsLie(room, widest, labels) && widest + chart_fit::LabelPadding <= step * room.plotWidth / points)
            return step;
    }
    return points;
}

void QueryChartView::placeLineLabels()
{
    for (const LineLabel &label : std::as_const(m_lineLabels)) {
        const QPointF at = chart()->mapToPosition(label.point, label.series);
        const QRectF box = label.item->boundingRect();
        label.item->setPos(at.x() - box.width() / 2, at.y() - box.height() - 2);
    }
}

QString QueryChartView::pointLabelText(double value)
{
    return QString::number(value, 'g', 15);
}

QList<ChartLegendEntry> QueryChartView::drawRowBars()
{
    QList<ChartLegendEntry> legend;
    if (m_categories.isEmpty())
        return legend; // no row: no series
    double top = 0;
    double bottom = 0;
    QList<double> wholes;
    for (const QList<double> &values : std::as_const(m_values)) {
        wholes << (values.isEmpty() ? 0.0 : double(db::FieldValue::roundHalfEven(values.first())));
        top = std::max(top, wholes.last());
        bottom = std::min(bottom, wholes.last());
    }
    auto *series = new QBarSeries;
    series->setBarWidth(0.9); // one category: the bars share the plot's width
    for (int s = 0; s < wholes.size(); ++s) {
        if (!m_shown.value(s, true))
            continue;
        const QString title = m_description.valueInTitles ? titleOf(s) + QString::number(wholes[s]) : titleOf(s);
        auto *set = new QBarSet(title);
        set->append(wholes[s]);
        set->setLabelColor(Qt::black);
        set->setLabelFont(m_labelFont);
        set->setColor(m_seriesColours.value(s));
        series->append(set);
        m_pointLabels << QString::number(wholes[s]);
        legend.append({title, m_seriesColours.value(s)});
    }
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsPrecision(15);
    chart()->addSeries(series);
    // One category without a caption (an empty one would be numbered "1").
    AttachLabelledBarAxes(chart(), series, {QString(QChar(0x200B))}, top, bottom);
    writeZeroBarValues(series);
    placeLineLabels();
    return legend;
}

void QueryChartView::drawPie()
{
    auto *series = new QPieSeries;
    const QList<double> values = m_values.value(0);
    m_sliceColours = distinctChartColours(int(values.size()));
    double total = 0;
    for (double v : values)
        total += v;
    for (int i = 0; i < values.size(); ++i) {
        QPieSlice *slice = series->append(m_categories[i], values[i]);
        slice->setColor(m_sliceColours[i]);
        if (m_description.pointLabels) {
            // The percent of the whole, to one decimal (a share of 0 when nothing is there).
            const double percent = total > 0 ? values[i] * 100 / total : 0;
            const QString text = m_categories[i] + u' ' + QString::number(percent, 'f', 1) + u'%';
            slice->setLabel(text);
            slice->setLabelFont(m_labelFont);
            slice->setLabelVisible(true);
            m_pointLabels << text;
        }
        connect(slice, &QPieSlice::clicked, this, [this, i] { clickPoint(i); });
    }
    chart()->addSeries(series);
}

void QueryChartView::fitPieToLabels()
{
    auto *pie = chart()->series().isEmpty() ? nullptr : qobject_cast<QPieSeries *>(chart()->series().first());
    const QRectF plot = chart()->plotArea();
    if (!pie || !m_description.pointLabels || plot.isEmpty())
        return;
    const QFontMetricsF metrics(m_labelFont);
    // Where the chart writes a slice's label at a pie size: past the rim by a gap and an arm of
    // 0.15 radius, then level to the right of the arm's end on the right half, to its left on
    // the left half. A label that leaves the plot is cut.
    const auto labelRect = [&](const QPieSlice *slice, double size) {
        const double radius = size * std::min(plot.width(), plot.height()) / 2;
        double angle = std::fmod(slice->startAngle() + slice->angleSpan() / 2, 360.0);
        if (angle > 170 && angle < 180)
            angle = 170;
        if (angle > 180 && angle < 190)
            angle = 190;
        const double reach = radius + 5 + 0.15 * radius;
        const QPointF end = plot.center() + QPointF(qSin(qDegreesToRadians(angle)) * reach, -qCos(qDegreesToRadians(angle)) * reach);
        const double width = metrics.horizontalAdvance(slice->label()) + 4;
        const double height = metrics.height() + 6; // the label item keeps a margin around its text
        return angle < 180 ? QRectF(end.x(), end.y() - height, width, height) : QRectF(end.x() - width, end.y() - height, width, height);
    };
    const QRectF inside = plot.adjusted(1, 1, -1, -1);
    const auto labelsFit = [&](double size) {
        for (const QPieSlice *slice : pie->slices()) {
            if (!inside.contains(labelRect(slice, size)))
                return false;
        }
        return true;
    };
    // Smaller than half the plot the pie is not made: the labels that do not fit then are left
    // out, and the legend names their slices.
    double size = 0.7; // the chart's own size
    while (size > 0.5 && !labelsFit(size))
        size -= 0.02;
    if (!qFuzzyCompare(pie->pieSize(), size))
        pie->setPieSize(size);
    // Labels of neighbouring small slices would be written over each other: the bigger slices
    // keep theirs, and the legend names every slice with its share.
    QList<QPieSlice *> slices = pie->slices();
    std::stable_sort(slices.begin(), slices.end(), [](const QPieSlice *a, const QPieSlice *b) { return a->value() > b->value(); });
    QList<QRectF> written;
    for (QPieSlice *slice : slices) {
        const QRectF rect = labelRect(slice, size);
        const bool free = inside.contains(rect)
                          && std::none_of(written.cbegin(), written.cend(), [&rect](const QRectF &other) { return other.intersects(rect); });
        slice->setLabelVisible(free);
        if (free)
            written << rect;
    }
}

void QueryChartView::keepValueLabelsInside()
{
    QValueAxis *axis = valueAxisOf(chart());
    const double plotHeight = chart()->plotArea().height();
    const bool written = m_description.pointLabels || m_description.kind == QueryChart::Kind::RowBars;
    if (!axis || !written || m_description.kind == QueryChart::Kind::Pie || plotHeight <= 0)
        return;
    const auto [top, bottom] = valueSpan();
    // The part of the plot a value's text takes above the highest point (below the lowest).
    const double share = std::min(0.45, (QFontMetricsF(m_labelFont).height() + 8) / plotHeight);
    const double lowest = bottom < 0 ? bottom / (1 - share) : 0;
    const double highest = top > 0 ? (top - share * lowest) / (1 - share) : 1;
    axis->setRange(std::min(lowest, bottom * 1.1), std::max(highest, top * 1.1));
}

} // namespace controls
