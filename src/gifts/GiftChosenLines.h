#pragma once

#include "gifts/FolioRec.h"

#include <QList>
#include <QString>

// The lines chosen in the gift entry, in the order they were added: a package line is followed
// by its components, which share its group number.
class GiftChosenLines
{
public:
    const QList<TFolioRec> &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int count() const { return int(m_lines.size()); }
    void append(const TFolioRec &line) { m_lines.append(line); }
    void clear() { m_lines.clear(); }

    // Whether the item is chosen already, as an item line of its own or of a package, or as a
    // gift line that was not automatic: it cannot be picked twice.
    bool holds(const QString &foodNo) const;

    // Removes the line at `row` the way "删除" does: a line of a package group takes the whole
    // group with it; another line, the first line of its item outside every group.
    void removeRow(int row);

    // Raises each discountable item line's rate to the item's lowest allowed rate when the
    // bill's rate is below it (else sets the bill's rate), and answers the money of the item
    // lines, summed in single precision and rounded to a whole number, an exact half to the
    // even neighbour.
    int updateMoney(float billDisRate);

private:
    QList<TFolioRec> m_lines;
};
