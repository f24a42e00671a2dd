#include "pickers/TickList.h"

#include <QHeaderView>

TickList::TickList(const QStringList &captions, const QList<int> &widths, QWidget *parent)
    : QTableWidget(0, int(captions.size()) + 1, parent)
{
    setHorizontalHeaderLabels(QStringList{QStringLiteral("选择")} + captions);
    setColumnWidth(0, 44);
    for (int i = 0; i < captions.size(); ++i)
        setColumnWidth(i + 1, widths.value(i, 80));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
}

void TickList::fill(const QList<QStringList> &rows)
{
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        setItem(row, 0, tick);
        for (int column = 0; column + 1 < columnCount(); ++column) {
            auto *cell = new QTableWidgetItem(rows[row].value(column));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, column + 1, cell);
        }
    }
    if (!rows.isEmpty())
        setCurrentCell(0, 0);
}

bool TickList::isTicked(int row) const
{
    const QTableWidgetItem *tick = item(row, 0);
    return tick && tick->checkState() == Qt::Checked;
}

void TickList::setTicked(int row, bool ticked)
{
    if (QTableWidgetItem *tick = item(row, 0))
        tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TickList::setAllTicked(bool ticked)
{
    for (int row = 0; row < rowCount(); ++row)
        setTicked(row, ticked);
    if (rowCount() > 0)
        setCurrentCell(0, 0);
}

QStringList TickList::rowTexts(int row) const
{
    QStringList texts;
    for (int column = 1; column < columnCount(); ++column) {
        const QTableWidgetItem *cell = item(row, column);
        texts << (cell ? cell->text() : QString());
    }
    return texts;
}

QList<QStringList> TickList::tickedRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isTicked(row))
            rows << rowTexts(row);
    return rows;
}
