#pragma once

#include "bills/BillLineColors.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>

class QChartView;
class QLineEdit;
class QRadioButton;

namespace controls {
class GridEmptyText;
class ResultGrid;
} // namespace controls
namespace db {
class Dataset;
}

// What a host of the lines page changes: the member bill view sums "E" and "S" lines with the
// items, opens on the detail lines, shows no pie and no transfer, and orders its legend its
// own way.
struct BillLinesOptions
{
    QStringList itemFlags{QStringLiteral("N")}; // F_Flag values summed as items
    bool startsDetailed = false;                 // "明细帐务" preset instead of "汇总帐务"
    bool showsChart = true;                      // the pie "消费分析"
    bool showsTransfer = true;                   // "转出房台" and "转房时间"
    QList<BillLineColors::LegendEntry> legend = BillLineColors::legend();
};

// The bill viewer's tab "消费查询": the bill's lines summed up ("汇总帐务", the default) or one
// by one ("明细帐务", rows coloured by kind with their legend), the room the bill was moved
// from, and the pie chart "消费分析" of the item money by summary group.
class BillLinesPage : public QWidget
{
    Q_OBJECT

public:
    explicit BillLinesPage(QWidget *parent = nullptr);
    explicit BillLinesPage(const BillLinesOptions &options, QWidget *parent = nullptr);

    // The bill the page reads; `quotedId` is the id as an SQL literal. Nothing is loaded yet.
    void setBill(const QString &quotedId, bool isHistory);
    // Opens the lines in the chosen view. While the query opens, moving through it reports
    // nothing; after a successful open the current line is reported once (lineScrolled).
    // Answers whether the lines opened.
    bool loadLines();
    // Closes the lines (a bill that was not found).
    void clearLines();
    // Fills the pie chart; a query that does not open leaves it as it was.
    void loadChart();
    // "转出房台" and "转房时间" of the header row; cleared when `header` is null.
    void showTransfer(const db::Dataset *header);

    bool isDetailView() const;
    // The current line's value of `field`; NULL when there is no current line.
    QVariant currentLineValue(const QString &field) const;
    // The colour of a detail row; invalid when the row keeps the grid's colours.
    QColor rowColor(int row) const;
    QStringList chartLabels() const;
    QList<double> chartValues() const;

    QRadioButton *rbSummary = nullptr; // "汇总帐务"
    QRadioButton *rbDetail = nullptr;  // "明细帐务"
    QLineEdit *edtTransInRoom = nullptr; // "转出房台"
    QLineEdit *edtChangeTime = nullptr;  // "转房时间"
    controls::ResultGrid *grdFolio = nullptr;
    controls::GridEmptyText *emptyText = nullptr; // "无消费明细"
    db::Dataset *qryFolio = nullptr;
    QChartView *chtConsume = nullptr; // "消费分析"

signals:
    // The current line changed (the after-scroll of the lines).
    void lineScrolled();

private:
    void attachAfterScroll();
    void detachAfterScroll();
    void viewChanged();

    BillLinesOptions m_options;
    QString m_quotedId;
    bool m_isHistory = false;
    QMetaObject::Connection m_afterScroll;
};
