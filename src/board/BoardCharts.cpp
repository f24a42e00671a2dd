#include "board/BoardCharts.h"

#include "controls/BarChartAxes.h"

#include "db/Dataset.h"
#include "db/FieldValue.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

TRankingChart::TRankingChart(QChartView *view, Order order)
    : m_view(view)
    , m_order(order)
{
}

QString TRankingChart::statement(Order order, bool ktvOnly, bool barOnly)
{
    QString sql = QStringLiteral(
        "Select Top 20 MT.MT_ID,MT.R_No,MT_LowLimitMoney,MT_FoodMoney Consumes  From Ok_Room R WITH(NOLock) "
        "INNER JOIN Master MT WITH(NOLock) ON R.R_No=MT.R_No  Where (R_CountSales=1) And (MT_State='I'   Or MT_State='S' )");
    if (barOnly)
        sql += QStringLiteral(" And (R.R_RoomType=1)");
    if (ktvOnly)
        sql += QStringLiteral(" And (R.R_RoomType=0)");
    sql += order == Order::Highest ? QStringLiteral(" Order By Consumes Desc") : QStringLiteral(" Order By Consumes");
    return sql;
}

QString TRankingChart::title() const
{
    return m_order == Order::Highest ? QStringLiteral("房台消费排行") : QStringLiteral("房台消费最低排行");
}

void TRankingChart::load(const db::Dataset &query)
{
    m_labels.clear();
    m_values.clear();
    const int roomColumn = query.fieldIndex(QStringLiteral("R_No"));
    const int valueColumn = query.fieldIndex(QStringLiteral("Consumes"));
    if (roomColumn >= 0 && valueColumn >= 0) {
        for (int row = 0; row < query.recordCount(); ++row) {
            const QVariant &room = query.valueAt(row, roomColumn);
            m_labels << (room.isNull() ? QString() : room.toString());
            m_values << db::FieldValue::numberOf(query.valueAt(row, valueColumn)).value_or(0.0);
        }
    }
    m_pages.reset(int(m_values.size()));
    draw();
}

void TRankingChart::setPointsPerPage(int points)
{
    m_pages.setPointsPerPage(points);
    draw();
}

void TRankingChart::previousPage()
{
    if (m_pages.previous())
        draw();
}

void TRankingChart::nextPage()
{
    if (m_pages.next())
        draw();
}

QStringList TRankingChart::shownLabels() const
{
    return m_labels.mid(m_pages.first(), m_pages.count());
}

void TRankingChart::draw()
{
    if (!m_view)
        return;
    QChart *chart = m_view->chart();
    chart->setTitle(title());
    controls::ClearChartContents(chart);
    const int first = m_pages.first();
    const int count = m_pages.count();
    // The category axis takes each text once: a room listed twice gets an invisible mark.
    QStringList labels = m_labels.mid(first, count);
    for (int i = 1; i < labels.size(); ++i) {
        while (labels.mid(0, i).contains(labels[i]))
            labels[i] += QChar(0x200B);
    }
    const QList<double> values = m_values.mid(first, count);

    auto *set = new QBarSet(QStringLiteral("消费金额"));
    set->setLabelColor(Qt::black);
    QFont labelFont = set->labelFont();
    labelFont.setPixelSize(10);
    set->setLabelFont(labelFont);
    double top = 0;
    for (double value : values) {
        *set << value;
        top = qMax(top, value);
    }
    auto *series = new QBarSeries;
    series->setName(QStringLiteral("消费金额"));
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);

    controls::AttachLabelledBarAxes(chart, series, labels, top)->setLabelsFont(labelFont);
}
