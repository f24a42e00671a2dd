#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QChartView;

namespace db {
class Dataset;
}

// "公关酒量分析": for the three wine kinds "洋酒", "红酒" and "啤酒", the bill's consumption
// ("消费酒量") beside the wine the bill's hostesses are rated to drink ("公关酒量"), as two bar
// series. Both queries answer rows of a kind's label (WType) and its amount (ShuLiang).
class HostessWineChart
{
public:
    explicit HostessWineChart(QChartView *view);

    static QStringList kinds();
    static QString consumptionStatement(const QString &billId, bool isHistory);
    static QString hostessStatement(const QString &billId);

    // Redraws the chart from the two opened queries; a kind without a row counts 0.
    void load(const db::Dataset &consumption, const db::Dataset &hostesses);
    // Empties the chart.
    void clear();

    // Per kind, in the order of kinds().
    QList<double> consumed() const { return m_consumed; }
    QList<double> hostessAmounts() const { return m_hostess; }

private:
    void draw();

    QChartView *m_view;
    QList<double> m_consumed;
    QList<double> m_hostess;
};
