#include "commission/CommissionTiers.h"

#include "db/Connection.h"

#include <QVariant>

namespace commission {

QString tierRefusal(const TierRange &tier, const QList<TierRange> &others)
{
    if (tier.minimum >= tier.maximum)
        return QStringLiteral("业绩额下限必须小于业绩额上限!");
    for (const TierRange &other : others) {
        if (tier.minimum < other.maximum && other.minimum < tier.maximum)
            return QStringLiteral("业绩额区间[%1,%2)与本方案已有的区间[%3,%4)重叠!")
                .arg(tier.minimum)
                .arg(tier.maximum)
                .arg(other.minimum)
                .arg(other.maximum);
    }
    return {};
}

QList<TierRange> storedTiers(db::Connection &connection, qint64 schemeId, const QVariant &exceptTierId)
{
    QString sql = QStringLiteral("Select TYWD_MinMoney, TYWD_MaxMoney From TC_YeWuDetail Where TYWFA_ID=%1").arg(schemeId);
    if (!exceptTierId.isNull())
        sql += QStringLiteral(" And TYWD_ID<>%1").arg(exceptTierId.toLongLong());
    const db::ResultSet rows = connection.query(sql);
    QList<TierRange> ranges;
    for (int row = 0; row < rows.rowCount(); ++row)
        ranges.append({qint64(rows.at(row, 0).toDouble()), qint64(rows.at(row, 1).toDouble())});
    return ranges;
}

} // namespace commission
