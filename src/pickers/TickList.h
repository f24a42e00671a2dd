#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

// The in-memory list of a multi-select picker: one row per record, a tick box "选择" in front
// (the only cell that can be changed) and the record's texts after it. Refilling drops every
// tick; the caller reads the ticked rows after an OK.
class TickList : public QTableWidget
{
    Q_OBJECT

public:
    // `captions` are the columns after "选择", `widths` their widths (missing: 80).
    TickList(const QStringList &captions, const QList<int> &widths, QWidget *parent = nullptr);

    // Empties the list and adds every row unticked, in the order given.
    void fill(const QList<QStringList> &rows);

    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    // Ticks or unticks every listed row, then makes the first row current ("&A全选", "&N全不选").
    void setAllTicked(bool ticked);

    // The texts of the ticked rows, in list order.
    QList<QStringList> tickedRows() const;
    // The texts of row `row` (without the tick).
    QStringList rowTexts(int row) const;
};
