#pragma once

#include "controls/ChartPages.h"

#include <QList>
#include <QString>
#include <QStringList>

class QChartView;

namespace db {
class Dataset;
}

// One consumption ranking chart of the totals box: the 20 rooms in use or settling that consume
// most ("房台消费排行") or least ("房台消费最低排行"), as one bar series "消费金额" labelled by
// room number with each value written above its bar. Pages by a points-per-page limit when one
// is set (the board's charts set none, so they keep their one page).
class TRankingChart
{
public:
    enum class Order {
        Highest,
        Lowest,
    };

    TRankingChart(QChartView *view, Order order);

    // The ranking statement for the board's scope buttons (region and type are not applied).
    static QString statement(Order order, bool ktvOnly, bool barOnly);
    QString title() const;

    // Re-reads the chart from `query` (its rows R_No and Consumes) and draws its first page.
    void load(const db::Dataset &query);

    void setPointsPerPage(int points);
    int pointsPerPage() const { return m_pages.pointsPerPage(); }
    int pageCount() const { return m_pages.pageCount(); }
    int currentPage() const { return m_pages.currentPage(); }
    void previousPage();
    void nextPage();

    QStringList labels() const { return m_labels; }
    QList<double> values() const { return m_values; }
    // The labels of the bars on show.
    QStringList shownLabels() const;

private:
    void draw();

    QChartView *m_view;
    Order m_order;
    QStringList m_labels;
    QList<double> m_values;
    controls::ChartPages m_pages;
};
