#include "gifts/GiftChosenLines.h"

#include "bills/BillCodes.h"
#include "db/FieldValue.h"

namespace {

bool sameItem(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool GiftChosenLines::holds(const QString &foodNo) const
{
    for (const TFolioRec &line : m_lines) {
        if (!sameItem(line.FoodNo, foodNo))
            continue;
        if (line.Flag == LineKind::Item || (line.Flag == LineKind::Gift && line.AutoFreed == 0))
            return true;
    }
    return false;
}

void GiftChosenLines::removeRow(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    const TFolioRec chosen = m_lines.at(row);
    if (!chosen.GroupID.isEmpty()) {
        m_lines.removeIf([&chosen](const TFolioRec &line) { return line.GroupID == chosen.GroupID; });
        return;
    }
    if (chosen.FoodNo.trimmed().isEmpty())
        return;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (sameItem(m_lines.at(i).FoodNo, chosen.FoodNo) && m_lines.at(i).GroupID.isEmpty()) {
            m_lines.removeAt(i);
            return;
        }
    }
}

int GiftChosenLines::updateMoney(float billDisRate)
{
    float money = 0;
    for (TFolioRec &line : m_lines) {
        if (line.Flag != LineKind::Item)
            continue;
        if (line.CanDiscount)
            line.DisRate = line.LimitDisRate >= billDisRate ? line.LimitDisRate : billDisRate;
        // The panel's figure is summed in single precision and shown as a whole number; the
        // lines themselves keep their prices to the cent.
        money += float(line.Quantity) * float(line.Price) * line.DisRate;
    }
    return int(db::FieldValue::roundHalfEven(money));
}
