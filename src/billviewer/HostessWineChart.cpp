#include "billviewer/HostessWineChart.h"

#include "bills/BillCodes.h"
#include "billviewer/BillTabSupport.h"
#include "controls/BarChartAxes.h"
#include "db/Dataset.h"
#include "db/FieldValue.h"
#include "db/SqlQuote.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>

namespace {

// FD_WineType of Food and the personnel file's column of each kind, in the chart's order.
struct WineKind
{
    const char16_t *label;
    int wineType;
    const char *hostessAmount;
};

// DA_YangJiuLiang is text: it is summed as a number, a blank counting nothing.
constexpr WineKind kWineKinds[] = {
    {u"洋酒", 1, "Convert(numeric(9,2),NullIf(DA.DA_YangJiuLiang,''))"},
    {u"红酒", 2, "DA.DA_HongJiuLiang"},
    {u"啤酒", 3, "DA.DA_PiJiuLiang"},
};

QList<double> amountsByKind(const db::Dataset &query)
{
    QList<double> amounts(std::size(kWineKinds), 0.0);
    const int label = query.fieldIndex(QStringLiteral("WType"));
    const int amount = query.fieldIndex(QStringLiteral("ShuLiang"));
    if (label < 0 || amount < 0)
        return amounts;
    const QStringList kinds = HostessWineChart::kinds();
    for (int row = 0; row < query.recordCount(); ++row) {
        const int kind = int(kinds.indexOf(query.valueAt(row, label).toString()));
        if (kind >= 0)
            amounts[kind] += db::FieldValue::numberOf(query.valueAt(row, amount)).value_or(0.0);
    }
    return amounts;
}

} // namespace

HostessWineChart::HostessWineChart(QChartView *view)
    : m_view(view)
{
    clear();
}

QStringList HostessWineChart::kinds()
{
    QStringList out;
    for (const WineKind &kind : kWineKinds)
        out << QString::fromUtf16(kind.label);
    return out;
}

QString HostessWineChart::consumptionStatement(const QString &billId, bool isHistory)
{
    QStringList parts;
    for (const WineKind &kind : kWineKinds) {
        // Payment lines carry a pay-way number in FD_No, never an item.
        parts << QStringLiteral("Select N'%1' WType,Sum(F.F_Quantity) ShuLiang From %2 MT,Food FD,%3 F "
                                "Where (MT.MT_ID=F.MT_ID) And (F.FD_No=FD.FD_No) And (F.F_Flag<>%4) And (FD.FD_WineType=%5) "
                                "And (MT.MT_ID=%6)")
                     .arg(QString::fromUtf16(kind.label), BillMasterTable(isHistory), BillFolioTable(isHistory),
                          db::sqlQuote(QString(LineKind::Payment)), QString::number(kind.wineType), db::sqlQuote(billId));
    }
    return parts.join(QStringLiteral(" Union "));
}

QString HostessWineChart::hostessStatement(const QString &billId)
{
    QStringList parts;
    for (const WineKind &kind : kWineKinds) {
        parts << QStringLiteral("Select N'%1' WType,Sum(%2) ShuLiang From GongGuanDetail GGD,RS_DangAn DA "
                                "Where (GGD.GGD_DangAnID=DA.DA_ID) And (GGD.GGD_MasterID=%3)")
                     .arg(QString::fromUtf16(kind.label), QLatin1String(kind.hostessAmount), db::sqlQuote(billId));
    }
    return parts.join(QStringLiteral(" Union "));
}

void HostessWineChart::load(const db::Dataset &consumption, const db::Dataset &hostesses)
{
    m_consumed = amountsByKind(consumption);
    m_hostess = amountsByKind(hostesses);
    draw();
}

void HostessWineChart::clear()
{
    m_consumed = QList<double>(std::size(kWineKinds), 0.0);
    m_hostess = m_consumed;
    draw();
}

void HostessWineChart::draw()
{
    if (!m_view)
        return;
    QChart *chart = m_view->chart();
    chart->setTitle(QStringLiteral("公关酒量分析"));
    // The legend beside the bars leaves the short chart the height its category labels need.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 2, 4, 2));
    controls::ClearChartContents(chart);
    auto *series = new QBarSeries;
    double top = 0;
    const auto addSet = [&](const QString &name, const QList<double> &values, const QColor &color) {
        auto *set = new QBarSet(name);
        set->setColor(color);
        set->setLabelColor(Qt::black);
        for (double value : values) {
            *set << value;
            top = qMax(top, value);
        }
        series->append(set);
    };
    addSet(QStringLiteral("消费酒量"), m_consumed, QColor(0xc0, 0x30, 0x30));
    addSet(QStringLiteral("公关酒量"), m_hostess, QColor(0x00, 0x80, 0x80));
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);

    controls::AttachLabelledBarAxes(chart, series, kinds(), top);
}
